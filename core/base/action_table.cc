#include "core/base/action_table.h"

#include <cstddef>

namespace kestrune {
namespace {

constexpr Text kSaveBefore = Text::kWarningBefore;
constexpr Text kSaveAfter = Text::kWarningAfter;
constexpr Text kSaveNotice = Text::kNoticeBody;

constexpr ActionEntry kActions[] = {
    {ActionKind::kShutDown, "shutdown", Text::kShutDownButton, Text::kActionShutDown,
     BlockerScope::kShutdown, false, kSaveBefore, kSaveAfter, kSaveNotice},
    {ActionKind::kLogOff, "logoff", Text::kLogOffButton, Text::kActionLogOff, BlockerScope::kLogOff,
     false, kSaveBefore, kSaveAfter, kSaveNotice},
    {ActionKind::kRestart, "restart", Text::kRestartButton, Text::kActionRestart,
     BlockerScope::kShutdown, false, kSaveBefore, kSaveAfter, kSaveNotice},
    {ActionKind::kForcedShutDown, "force-shutdown", Text::kForcedShutDownButton,
     Text::kActionForcedShutDown, BlockerScope::kShutdown, true, kSaveBefore, kSaveAfter,
     kSaveNotice},
    {ActionKind::kSuspend, "suspend", Text::kSuspendButton, Text::kActionSuspend,
     BlockerScope::kSleep, false, kSaveBefore, kSaveAfter, kSaveNotice},
    {ActionKind::kHibernate, "hibernate", Text::kHibernateButton, Text::kActionHibernate,
     BlockerScope::kSleep, false, kSaveBefore, kSaveAfter, kSaveNotice},
    // Neither ends the session nor sleeps, so no lock of the system's holds it
    // up, and nothing is lost: the warning asks no one to save.
    {ActionKind::kLock, "lock", Text::kLockButton, Text::kActionLock, BlockerScope::kNone, false,
     Text::kLockWarningBefore, Text::kLockWarningAfter, Text::kLockNoticeBody},
    {ActionKind::kRunCommand, "command", Text::kRunCommandButton, Text::kActionRunCommand,
     BlockerScope::kNone, false, Text::kCommandWarningBefore, Text::kCommandWarningAfter,
     Text::kCommandNoticeBody},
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
