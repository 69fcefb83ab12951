/*
 * Runs ParseRunOptions over a table of argument lists and environment values, checking the flag
 * and the arguments left over.
 */
#include "windows/services/run_options.h"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(RunOptionsTest, DryRunComesFromTheArgumentOrTheEnvironment) {
  const struct {
    std::vector<std::string> arguments;
    const char* variable;
    bool dry_run;
    std::vector<std::string> left;
  } cases[] = {
      {{}, nullptr, false, {}},
      {{"au"}, nullptr, false, {"au"}},
      {{"--dry-run", "AU"}, nullptr, true, {"AU"}},  // taken out of what the core sees
      {{"au"}, "1", true, {"au"}},
      {{}, "0", false, {}},
      {{}, "", false, {}},
      {{"--DRY-RUN"}, nullptr, false, {"--DRY-RUN"}},
  };
  // The switch is matched by exact case, so "--DRY-RUN" stays in the list and sets nothing; a
  // variable of "0" or "" leaves the flag off.
  for (const auto& c : cases) {
    const RunOptions options = ParseRunOptions(c.arguments, c.variable);
    EXPECT_EQ(options.dry_run, c.dry_run);
    EXPECT_EQ(options.arguments, c.left);
  }
}

}  // namespace
}  // namespace kestrune
