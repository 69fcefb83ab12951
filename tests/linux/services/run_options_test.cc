#include "linux/services/run_options.h"

#include <gtest/gtest.h>

#include "tests/support/start_arguments.h"

namespace kestrune {
namespace {

TEST(RunOptionsTest, QtsOwnOptionsAreLeftToQt) {
  const struct {
    std::vector<std::string> given;
    std::vector<std::string> kept;
  } cases[] = {
      {{"-platform", "offscreen", "--status"}, {"--status"}},
      {{"--in", "5", "-style=fusion", "-reverse", "au"}, {"--in", "5", "au"}},
      {{"-display", ":1", "--at", "23:30"}, {"--at", "23:30"}},
      // A bad value of the program's own stays for the grammar's error.
      {{"--in", "-5"}, {"--in", "-5"}},
      {{"--postpone", "-platform"}, {"--postpone", "-platform"}},
      {{"--bogus", "-"}, {"--bogus", "-"}},
  };
  // In these cases -platform and -display take the next argument with them, while -style=fusion
  // and -reverse go alone, so au stays.
  for (const auto& c : cases) EXPECT_EQ(WithoutQtOptions(c.given), c.kept);
}

// What is left once Qt took its own options decides the start as anywhere.
TEST(RunOptionsTest, StartArgumentsGoThroughQtsFilterUnchangedInMeaning) {
  for (const StartArgumentCase& c : StartArgumentCases()) {
    SCOPED_TRACE(c.name);
    const StartOutcome outcome = StartWith(WithoutQtOptions(c.argv));
    EXPECT_EQ(outcome.then, c.then);
    if (c.then != ClientOutcome::Then::kExit) {
      EXPECT_EQ(outcome.auto_started, c.auto_started);
    }
  }
}

TEST(RunOptionsTest, ExecutablePathIsThisProgram) {
  const std::string path = ExecutablePath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  EXPECT_NE(path.find("kestrune_app_linux_tests"), std::string::npos) << path;
}

}  // namespace
}  // namespace kestrune
