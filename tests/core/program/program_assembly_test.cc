#include "core/program/program_assembly.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/program/program_commands.h"
#include "tests/core/schedule/scenario_steps.h"

namespace kestrune {
namespace {

using namespace scenario;

// A desktop whose window manager fails the first look, as a throwing
// platform call would.
class FailingApplicationHost : public FakeApplicationHost {
 public:
  void MinimizeApplication() override { throw std::runtime_error("no window manager"); }
};

TEST(ProgramAssemblyTest, TheFirstLookIsTheWindowOrOnlyTheTrayIcon) {
  for (const bool in_tray : {false, true}) {
    SCOPED_TRACE(in_tray ? "in the tray" : "shown");
    Harness h;
    h.Start();
    h.program->ShowAtStart(in_tray);

    EXPECT_EQ(h.form->window.Visible(), !in_tray) << "a start in the tray never shows the window";
    EXPECT_EQ(h.app.minimized, in_tray);
    EXPECT_EQ(h.app.taskbar_button, !in_tray);
    EXPECT_THAT(h.dialogs.log, ::testing::IsEmpty());
  }
}

// The first look is an event like any other: its error goes to the error box
// and the program runs on.
TEST(ProgramAssemblyTest, AFailedStartInTheTrayShowsTheErrorAndRunsOn) {
  Harness h;
  FailingApplicationHost failing;
  h.use.application = &failing;
  h.Start();
  h.program->ShowAtStart(/*in_tray=*/true);

  EXPECT_THAT(h.dialogs.log, ::testing::ElementsAre(::testing::HasSubstr("no window manager")));
  EXPECT_FALSE(h.form->window.Visible());
}

// A command carried at start, before the window is shown, already counts
// down on the warning form: it is attached before the schedule's first tick.
TEST(ProgramAssemblyTest, AStartArmedByACommandWarnsInTheLastSeconds) {
  Harness h;
  h.Start();
  const CommandReply reply =
      h.program->Commands().Carry(ArmCommand{CountdownRequest{1}, {}, /*warn=*/true, {}});
  ASSERT_EQ(reply.exit_code, kExitOk) << reply.text;
  h.program->ShowAtStart(/*in_tray=*/true);

  RunUntil(h, At(15, 10, 0, 31, 250));
  EXPECT_TRUE(h.warn->window.Visible());
  EXPECT_FALSE(h.form->window.Visible());
}

}  // namespace
}  // namespace kestrune
