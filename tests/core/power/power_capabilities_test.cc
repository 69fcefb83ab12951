/*
 * Checks, row by row, what the user is told when arming an action, given how far the system offers
 * it. NoteForArming is asked with an action and its availability and answers whether arming is
 * refused and which text goes with it. Nothing is carried from one row to the next.
 */
#include "core/power/power_capabilities.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/base/action_table.h"

namespace kestrune {
namespace {

struct NoteRow {
  ActionKind kind;
  Availability availability;
  // Refusal and text are checked apart, because a note can carry a text without refusing: an
  // action that needs a password may still be armed.
  bool refused;
  std::optional<Text> text;
};

TEST(PowerCapabilitiesTest, RefusesWhatTheSystemDoesNotOfferAndWarnsOfAPassword) {
  constexpr Availability kYes = Availability::kAvailable;
  constexpr Availability kPassword = Availability::kAfterPassword;
  constexpr Availability kNo = Availability::kUnavailable;
  const NoteRow rows[] = {
      {ActionKind::kShutDown, kNo, true, Text::kCannotShutDown},
      {ActionKind::kForcedShutDown, kNo, true, Text::kCannotShutDown},
      {ActionKind::kRestart, kNo, true, Text::kCannotRestart},
      {ActionKind::kSuspend, kNo, true, Text::kNoStandby},
      {ActionKind::kHibernate, kNo, true, Text::kNoHibernation},
      {ActionKind::kLock, kNo, true, Text::kCannotLock},
      {ActionKind::kRunCommand, kNo, true, Text::kNoCommand},
      {ActionKind::kRunCommand, kYes, false, std::nullopt},
      // Logging off needs nothing of the machine: never refused.
      {ActionKind::kLogOff, kNo, false, std::nullopt},
      {ActionKind::kHibernate, kPassword, false, Text::kPasswordAtMoment},
      {ActionKind::kShutDown, kPassword, false, Text::kPasswordAtMoment},
      {ActionKind::kSuspend, kYes, false, std::nullopt},
  };
  for (const NoteRow& row : rows) {
    // The result is used without a check, so each kind in the rows must be in the action table.
    SCOPED_TRACE(FindAction(row.kind)->command_name);
    const ArmingNote note = NoteForArming(row.kind, row.availability);
    EXPECT_EQ(note.refused, row.refused);
    EXPECT_EQ(note.text, row.text);
  }
}

}  // namespace
}  // namespace kestrune
