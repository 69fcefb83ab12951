#include "core/base/action_table.h"

#include <cstddef>

namespace kestrune {
namespace {

constexpr ActionEntry kActions[] = {
    {ActionKind::kShutDown, "shutdown", Text::kShutDownButton, Text::kActionShutDown,
     BlockerScope::kShutdown, false},
    {ActionKind::kLogOff, "logoff", Text::kLogOffButton, Text::kActionLogOff, BlockerScope::kLogOff,
     false},
    {ActionKind::kRestart, "restart", Text::kRestartButton, Text::kActionRestart,
     BlockerScope::kShutdown, false},
    {ActionKind::kForcedShutDown, "force-shutdown", Text::kForcedShutDownButton,
     Text::kActionForcedShutDown, BlockerScope::kShutdown, true},
    {ActionKind::kSuspend, "suspend", Text::kSuspendButton, Text::kActionSuspend,
     BlockerScope::kSleep, false},
    {ActionKind::kHibernate, "hibernate", Text::kHibernateButton, Text::kActionHibernate,
     BlockerScope::kSleep, false},
    // Neither ends the session nor sleeps, so no lock of the system's holds it up.
    {ActionKind::kLock, "lock", Text::kLockButton, Text::kActionLock, BlockerScope::kNone, false},
    {ActionKind::kRunCommand, "command", Text::kRunCommandButton, Text::kActionRunCommand,
     BlockerScope::kNone, false},
};

// The settings file stores the kind's number, so a row's place is its number:
// the lookups below index by it.
constexpr bool NumberedByPlace() {
  for (std::size_t i = 0; i < std::size(kActions); ++i) {
    if (static_cast<std::size_t>(kActions[i].kind) != i + 1) return false;
  }
  return true;
}
static_assert(NumberedByPlace(), "action rows must be in stored-number order, from 1");

}  // namespace

std::span<const ActionEntry> ActionTable() {
  return kActions;
}

const ActionEntry* FindAction(ActionKind kind) {
  const auto number = static_cast<std::int64_t>(kind);
  if (number < 1 || number > static_cast<std::int64_t>(std::size(kActions))) return nullptr;
  return &kActions[number - 1];
}

std::optional<ActionKind> ActionFromStored(int stored) {
  const ActionEntry* entry = FindAction(static_cast<ActionKind>(stored));
  if (!entry) return std::nullopt;
  return entry->kind;
}

}  // namespace kestrune
