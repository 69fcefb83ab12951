/*
 * Checks that WithoutQtOptions drops Qt's own options and keeps the other arguments in order, and
 * that ExecutablePath gives an absolute path to the running test program.
 */
#include "linux/services/run_options.h"

#include <gtest/gtest.h>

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

TEST(RunOptionsTest, ExecutablePathIsThisProgram) {
  const std::string path = ExecutablePath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  EXPECT_NE(path.find("kestrune_app_linux_tests"), std::string::npos) << path;
}

}  // namespace
}  // namespace kestrune
