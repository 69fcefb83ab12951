#include "core/schedule/action_table.h"

namespace kestrune {
namespace {

constexpr ActionEntry kActions[] = {
    {ActionKind::kShutDown, &MainWindowControls::RBShutdown, "关机", &PowerRequests::Shutdown},
    {ActionKind::kLogOff, &MainWindowControls::RBLogoff, "注销", &PowerRequests::Logoff},
    {ActionKind::kRestart, &MainWindowControls::RBRestart, "重启", &PowerRequests::Reboot},
    {ActionKind::kForcedShutDown, &MainWindowControls::RBForce, "强行关机",
     &PowerRequests::ForceShutdown},
    {ActionKind::kSuspend, &MainWindowControls::RBStandby, "挂起", &PowerRequests::Suspend},
    {ActionKind::kHibernate, &MainWindowControls::RBDormancy, "休眠", &PowerRequests::Hibernate},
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
