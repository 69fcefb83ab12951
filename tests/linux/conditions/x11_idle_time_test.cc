#include "linux/services/x11_idle_time.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/linux/power/dbus_mocks.h"

namespace kestrune {
namespace {

using std::chrono::milliseconds;

// An X server of the test's own: its idle count grows until input comes.
class X11IdleTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int display_pipe[2];
    ASSERT_EQ(pipe(display_pipe), 0);
    xvfb_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0",
                                 "64x64x24"},
        std::vector<std::string>{}, display_pipe[1]);
    close(display_pipe[1]);
    std::string number;
    char c;
    while (xvfb_->Started() && read(display_pipe[0], &c, 1) == 1 && c != '\n') number += c;
    close(display_pipe[0]);
    if (number.empty()) GTEST_SKIP() << "Xvfb is not available";
    display_ = ":" + number;
  }

  std::unique_ptr<ChildProcess> xvfb_;
  std::string display_;
};

TEST_F(X11IdleTimeTest, CountsSinceTheLastInputAndStartsAgainAtInput) {
  X11IdleTime idle(display_);
  const auto first = idle.IdleFor();
  ASSERT_TRUE(first);
  ASSERT_TRUE(WaitUntil([&] { return idle.IdleFor() >= *first + milliseconds(300); }));
  const auto before = idle.IdleFor();

  // Input through the server's test extension, as a user's would come.
  {
    ChildProcess move({"xdotool", "mousemove", "20", "20"}, {"DISPLAY=" + display_});
    ASSERT_TRUE(move.Started());
    ASSERT_TRUE(WaitUntil([&] { return idle.IdleFor() < before; }));
  }
}

TEST_F(X11IdleTimeTest, NoAnswerWithoutAServerAndAnAnswerOnceOneIsThere) {
  X11IdleTime absent("unix:/nonexistent/X99");
  EXPECT_FALSE(absent.IdleFor());
  EXPECT_FALSE(absent.IdleFor());
  X11IdleTime present(display_);
  EXPECT_TRUE(present.IdleFor());
  // The server goes: no answer, and no crash at the next question.
  xvfb_.reset();
  EXPECT_FALSE(present.IdleFor());
  EXPECT_FALSE(present.IdleFor());
}

}  // namespace
}  // namespace kestrune
