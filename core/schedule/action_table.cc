/*
 * Ties each kind of action in the table to its radio button, its display name and its power
 * request, so the code that wires buttons, names an armed action or makes a request reads one
 * shared row.
 */
#include "core/schedule/action_table.h"

namespace kestrune {
namespace {

// Button and request are pointers to members, bound to no object: the caller applies them to its
// own window or PowerRequests.
constexpr ActionEntry kActions[] = {
    {ActionKind::kShutDown, &MainWindowControls::shut_down_button, Text::kActionShutDown,
     &PowerRequests::Shutdown},
    {ActionKind::kLogOff, &MainWindowControls::log_off_button, Text::kActionLogOff,
     &PowerRequests::Logoff},
    {ActionKind::kRestart, &MainWindowControls::restart_button, Text::kActionRestart,
     &PowerRequests::Reboot},
    {ActionKind::kForcedShutDown, &MainWindowControls::forced_shut_down_button,
     Text::kActionForcedShutDown, &PowerRequests::ForceShutdown},
    {ActionKind::kSuspend, &MainWindowControls::suspend_button, Text::kActionSuspend,
     &PowerRequests::Suspend},
    {ActionKind::kHibernate, &MainWindowControls::hibernate_button, Text::kActionHibernate,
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
