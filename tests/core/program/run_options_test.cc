/*
 * Feeds a table of arguments and environment values to ResolveRunOptions and checks the two
 * switches and the arguments passed on. The parsed command line goes in beside the raw arguments.
 */
#include "core/program/run_options.h"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(RunOptionsTest, FromTheCommandLineAndTheEnvironment) {
  const struct {
    std::vector<std::string> arguments;
    bool arm;
    // Null stands for an unset variable. Like "0" and an empty value it leaves the dry run off;
    // "1" turns it on.
    const char* variable;
    bool dry_run;
    bool in_tray;
    // Recognised switches are removed, the rest keeps its order. Matching is exact, so "--DRY-RUN"
    // stays.
    std::vector<std::string> left;
  } cases[] = {
      {{}, false, nullptr, false, false, {}},
      {{"au"}, false, "0", false, false, {"au"}},
      {{"--dry-run", "AU"}, false, nullptr, true, false, {"AU"}},
      {{"au"}, false, "1", true, false, {"au"}},
      {{}, false, "", false, false, {}},
      {{"--minimized", "--dry-run"}, false, nullptr, true, true, {}},
      {{"--in", "5"}, true, nullptr, false, true, {"--in", "5"}},  // an arm goes to the tray
      {{"--DRY-RUN", "--minimised"}, false, nullptr, false, false, {"--DRY-RUN", "--minimised"}},
  };
  for (const auto& c : cases) {
    const RunOptions options =
        ResolveRunOptions(c.arguments, ParseCommandLine(c.arguments).start, c.arm, c.variable);
    EXPECT_EQ(options.dry_run, c.dry_run) << c.arguments.size();
    EXPECT_EQ(options.in_tray, c.in_tray) << c.arguments.size();
    EXPECT_EQ(options.arguments, c.left);
  }
}

}  // namespace
}  // namespace kestrune
