/*
 * Checks which actions are reported as available, given the machine's sleep states, the user's
 * command and a lookup of its program. These come from callables handed to the constructor, so a
 * test can count the questions and change the answers between them; one test asks the real system
 * instead.
 */
#include "windows/power/win32_power_capabilities.h"

#include <gtest/gtest.h>

#include <optional>

namespace kestrune {
namespace {

struct StatesRow {
  const char* name;
  // No value stands for a question that failed; the last row expects both sleep actions to stay
  // available then.
  std::optional<SleepStates> states;
  Availability suspend;
  Availability hibernate;
};

TEST(Win32PowerCapabilitiesTest, SleepStatesTheMachineLacksAreUnavailable) {
  constexpr Availability kYes = Availability::kAvailable;
  constexpr Availability kNo = Availability::kUnavailable;
  const StatesRow rows[] = {
      {"both offered", SleepStates{true, true}, kYes, kYes},
      {"Modern Standby: no S1-S3", SleepStates{false, true}, kNo, kYes},
      {"hibernation turned off", SleepStates{true, false}, kYes, kNo},
      {"neither", SleepStates{false, false}, kNo, kNo},
      {"the system could not be asked", std::nullopt, kYes, kYes},
  };
  for (const StatesRow& row : rows) {
    SCOPED_TRACE(row.name);
    int asked = 0;
    Win32PowerCapabilities capabilities([&] {
      ++asked;
      return row.states;
    });
    EXPECT_EQ(capabilities.Of(ActionKind::kSuspend), row.suspend);
    EXPECT_EQ(capabilities.Of(ActionKind::kHibernate), row.hibernate);
    for (const ActionKind kind : {ActionKind::kShutDown, ActionKind::kLogOff, ActionKind::kRestart,
                                  ActionKind::kForcedShutDown}) {
      EXPECT_EQ(capabilities.Of(kind), kYes) << "session ends need no sleep state";
    }
    // One question for suspend and one for hibernate: a kept answer would give 1, and asking for
    // the four session ends as well would give 6.
    EXPECT_EQ(asked, 2) << "asked again at each arming, only for the sleep states";
  }
}

TEST(Win32PowerCapabilitiesTest, TheSystemsOwnAnswerIsReadWithoutFailing) {
  // Wine and Windows alike answer; what they answer depends on the machine.
  const std::optional<SleepStates> states = SystemSleepStates();
  EXPECT_TRUE(states.has_value());
}

TEST(Win32PowerCapabilitiesTest, LockAlwaysArmsACommandWhenItCanRun) {
  // Captured by reference below, so later changes reach the same capabilities object.
  UserCommand command{"C:\\tools\\backup.exe", "--all"};
  Win32PowerCapabilities capabilities(
      [] {
        return SleepStates{false, false};
      },
      [&] { return command; },
      [](const std::string& program) -> std::optional<std::string> {
        if (program == "C:\\tools\\backup.exe") return program;
        return std::nullopt;
      });
  EXPECT_EQ(capabilities.Of(ActionKind::kLock), Availability::kAvailable);
  EXPECT_EQ(capabilities.Of(ActionKind::kRunCommand), Availability::kAvailable);
  // The program is still found, but the unclosed quote makes its arguments unusable.
  command.arguments = "\"open";
  EXPECT_EQ(capabilities.Of(ActionKind::kRunCommand), Availability::kUnavailable);
  // Now the arguments are fine and the lookup finds no program.
  command = {"C:\\tools\\gone.exe", ""};
  EXPECT_EQ(capabilities.Of(ActionKind::kRunCommand), Availability::kUnavailable);
}

}  // namespace
}  // namespace kestrune
