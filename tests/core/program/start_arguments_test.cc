/*
 * Runs one shared table of start cases twice, once with arguments already split into argv and once
 * with a Windows command tail that is split first, and holds both outcomes to the same
 * expectations.
 */
#include "tests/support/start_arguments.h"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

void ExpectStart(const StartOutcome& outcome, const StartArgumentCase& c) {
  EXPECT_EQ(outcome.then, c.then);
  if (c.then == ClientOutcome::Then::kExit) {
    EXPECT_EQ(outcome.exit_code, kExitBadInput);
    // With position 0, rfind can match at the very start alone, so this tests for a prefix.
    EXPECT_EQ(outcome.err.rfind("kestrune: ", 0), 0u) << outcome.err;
  } else {
    EXPECT_EQ(outcome.exit_code, kExitOk);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.auto_started, c.auto_started);
  }
}

class StartArgumentsTest : public ::testing::TestWithParam<StartArgumentCase> {};

TEST_P(StartArgumentsTest, AsTheLinuxProgramGetsThem) {
  ExpectStart(StartWith(GetParam().argv), GetParam());
}

TEST_P(StartArgumentsTest, AsKestruneExeSplitsItsCommandLine) {
  ExpectStart(StartWith(WindowsArguments(GetParam().windows_command_tail)), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Starts, StartArgumentsTest, ::testing::ValuesIn(StartArgumentCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrune
