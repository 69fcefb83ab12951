#include "core/program/program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrune {
namespace {

using ::testing::ElementsAre;

class RecordingProgramHost : public ProgramHost {
 public:
  explicit RecordingProgramHost(bool claim) : claim_(claim) {}

  void SetApplicationTitle(const std::string& title) override { log.push_back("title " + title); }
  bool ClaimSingleInstance() override {
    log.push_back("claim");
    return claim_;
  }
  void ShowMessage(const std::string& text) override { log.push_back("message " + text); }
  void CreateMainWindow() override { log.push_back("main window"); }
  void CreateWarningWindow() override { log.push_back("warning window"); }
  void RunMessageLoop() override { log.push_back("loop"); }

  std::vector<std::string> log;

 private:
  bool claim_;
};

TEST(RunProgramTest, FirstInstanceCreatesMainThenWarningWindowThenRunsTheLoop) {
  RecordingProgramHost host(/*claim=*/true);
  EXPECT_EQ(RunProgram(host), 0);
  EXPECT_THAT(host.log,
              ElementsAre("title NivoKestrune", "claim", "main window", "warning window", "loop"));
}

TEST(RunProgramTest, SecondInstanceOnlyShowsTheMessage) {
  RecordingProgramHost host(/*claim=*/false);
  EXPECT_EQ(RunProgram(host), 0);
  EXPECT_THAT(host.log,
              ElementsAre("title NivoKestrune", "claim", "message The program already start"));
}

}  // namespace
}  // namespace kestrune
