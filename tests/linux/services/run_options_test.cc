#include "linux/services/run_options.h"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(RunOptionsTest, DryRunByArgumentOrEnvironment) {
  EXPECT_FALSE(DryRunRequested({}, nullptr));
  EXPECT_FALSE(DryRunRequested({"au"}, "0"));
  EXPECT_FALSE(DryRunRequested({"--dry-runs", "dry-run"}, ""));
  EXPECT_TRUE(DryRunRequested({"au", "--dry-run"}, nullptr));
  EXPECT_TRUE(DryRunRequested({}, "1"));
}

TEST(RunOptionsTest, MinimizedByArgumentOnly) {
  EXPECT_FALSE(MinimizedRequested({}));
  EXPECT_FALSE(MinimizedRequested({"au", "--minimised", "-minimized"}));
  EXPECT_TRUE(MinimizedRequested({"au", "--minimized"}));
}

TEST(RunOptionsTest, ExecutablePathIsThisProgram) {
  const std::string path = ExecutablePath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  EXPECT_NE(path.find("kestrune_app_linux_tests"), std::string::npos) << path;
}

}  // namespace
}  // namespace kestrune
