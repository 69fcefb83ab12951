#include "core/schedule/action_table.h"

namespace kestrune {
namespace {

constexpr ActionEntry kActions[] = {
    {ActionKind::kShutDown, &MainWindowControls::shut_down_button, "关机",
     &PowerRequests::Shutdown},
    {ActionKind::kLogOff, &MainWindowControls::log_off_button, "注销", &PowerRequests::Logoff},
    {ActionKind::kRestart, &MainWindowControls::restart_button, "重启", &PowerRequests::Reboot},
    {ActionKind::kForcedShutDown, &MainWindowControls::forced_shut_down_button, "强行关机",
     &PowerRequests::ForceShutdown},
    {ActionKind::kSuspend, &MainWindowControls::suspend_button, "挂起", &PowerRequests::Suspend},
    {ActionKind::kHibernate, &MainWindowControls::hibernate_button, "休眠",
     &PowerRequests::Hibernate},
};

}  // namespace

std::span<const ActionEntry> ActionTable() {
  return kActions;
}

const ActionEntry* FindAction(ActionKind kind) {
  for (const ActionEntry& entry : kActions) {
    if (entry.kind == kind) return &entry;
  }
  return nullptr;
}

}  // namespace kestrune
