/*
 * Checks the warning window from its opening to the power request, and the ways to end its count
 * early. The main window's timer runs until 30 or fewer whole seconds are left, then stops and
 * hands over to the window's own timer, which counts down and makes the request. Cancel, or Stop
 * in the main window, ends the count and leaves the program idle, even with repeat on. The tests
 * drive this with fake timers and read the label, the bar and the log of power requests. The last
 * test looks at the window's layout alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/core/schedule/scenario_steps.h"

namespace kestrune {
namespace {

using namespace scenario;

// Date mode with the warning on and action 5, armed at 10:00:00.250 for today
// at shut_time; on a timer that comes a quarter second late, the main window's
// ticks fall at .250.
void ArmWithWarning(Harness& h, const std::string& shut_time, bool repeat = false) {
  h.timers.aimed_lateness_ms = 250;
  h.PutIni(std::string("[CB]\nRBFS=1\nWarn=1\nCBCF=") + (repeat ? "1" : "0") +
           "\n[Set]\nRQ=2026/12/15\nSJ=" + shut_time + "\nSD=5\n");
  StartShown(h);
  Click(h, h.form->start_button);
  ASSERT_TRUE(Armed(*h.form));
}

// Steps one second at a time, so it returns in the very step that opened the window, with the
// opening count still showing. Targets here are at most a minute ahead, so 120 steps are ample,
// and they bound the loop if no warning comes.
void RunUntilWarning(Harness& h) {
  for (int tick = 0; tick < 120 && !h.warn->window.Visible(); ++tick) h.timers.Advance(1000);
  ASSERT_TRUE(h.warn->window.Visible());
}

void ArmAndOpenWarning(Harness& h, const std::string& shut_time, bool repeat = false) {
  ArmWithWarning(h, shut_time, repeat);
  RunUntilWarning(h);
}

void Cancel(Harness& h) {
  h.form->Dispatch([&h] { h.warn->cancel_button.UserClick(); });
}

// The bar shows the seconds already used of 30: opening at 30 gives 0, at 12 gives 18, at 1 gives
// 29. Opening at 0 also gives 29, as the bar stops one short of 30.
int BarAfterShowing(int seconds) {
  return seconds == 0 ? 29 : 30 - seconds;
}

struct OpeningCase {
  const char* name;
  const char* shut_time;
  int seconds;
};

class WarningCountTest : public testing::TestWithParam<OpeningCase> {};

TEST_P(WarningCountTest, CountsDownAndPressesOnceWhenTheCountEnds) {
  const OpeningCase& c = GetParam();
  Harness h;
  ArmWithWarning(h, c.shut_time);
  std::vector<int> bar_positions;
  // Records each position the bar reports, including any it passes through between two checks. The
  // subscription is declared after the vector, so it ends before the vector is destroyed.
  const Subscription bar_changes = h.warn->progress_bar.Subscribe(
      [&](const Control&) { bar_positions.push_back(h.warn->progress_bar.Position()); });
  RunUntilWarning(h);
  WarningForm& w = *h.warn;

  EXPECT_FALSE(h.form->window.Visible());
  EXPECT_FALSE(h.form->GetSchedule().TickTimer().Enabled());
  EXPECT_EQ(w.seconds_label.Caption(), WarnLine(c.seconds));
  EXPECT_EQ(w.progress_bar.Position(), BarAfterShowing(c.seconds));
  // Stops one tick short of the request. From 12 the label runs from 11 to 1 and the bar from 19
  // to 29; from 1 or 0 the loop does not run at all.
  for (int k = 1; k < c.seconds; ++k) {
    EXPECT_TRUE(h.power.log.empty()) << "tick " << k;
    h.timers.Advance(1000);
    EXPECT_EQ(w.seconds_label.Caption(), WarnLine(c.seconds - k));
    EXPECT_EQ(w.progress_bar.Position(), 30 - c.seconds + k);
  }
  if (c.seconds > 0) {
    EXPECT_TRUE(h.power.log.empty());
  } else {
    EXPECT_EQ(h.power.log.size(), 1u) << "pressed while opening";
  }
  // This tick makes the request, except when the window opened at 0: there it was made during the
  // opening, and the log must still hold just one.
  h.timers.Advance(1000);
  EXPECT_EQ(h.power.log, std::vector<std::string>{"suspend"});
  EXPECT_FALSE(w.tick_timer->Enabled());
  EXPECT_TRUE(w.window.Visible()) << "stays up after the press";
  // The pressing tick leaves the text alone, so the label keeps the last number shown and does not
  // go on to 0.
  EXPECT_EQ(w.seconds_label.Caption(), WarnLine(c.seconds == 0 ? 0 : 1));
  EXPECT_EQ(w.progress_bar.Position(), 29);

  h.timers.Advance(30'000);
  EXPECT_EQ(h.power.log.size(), 1u) << "nothing follows the press";
  for (int position : bar_positions) {
    EXPECT_GE(position, 0);
    EXPECT_LE(position, 29);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Openings, WarningCountTest,
    testing::Values(OpeningCase{"From30", "10:01:00", 30}, OpeningCase{"From12", "10:00:14", 12},
                    OpeningCase{"From1", "10:00:03", 1}, OpeningCase{"From0", "10:00:02", 0}),
    [](const testing::TestParamInfo<OpeningCase>& info) { return std::string(info.param.name); });

TEST(WarningWindowTest, OpeningWithNothingLeftAfterTargetPressesOnceFromTheCount) {
  Harness h;  // armed for the coming second: the first tick finds Target reached
  ArmAndOpenWarning(h, "10:00:01");
  // The tick comes at 10:00:01.250, a quarter second past the target, and the remainder is shown
  // as 0, not as a negative number.
  EXPECT_EQ(h.warn->seconds_label.Caption(), WarnLine(0));
  EXPECT_EQ(h.power.log, (std::vector<std::string>{"suspend"}))
      << "the opening's press only; the tick that opened the count leaves it at that";
  h.timers.Advance(5000);
  EXPECT_EQ(h.power.log.size(), 1u);
}

class WarningCancelTest : public testing::TestWithParam<int> {};

TEST_P(WarningCancelTest, CancelStopsAndTheNextActivationArmsNothing) {
  const int ticks_before_cancel = GetParam();
  Harness h;
  ArmAndOpenWarning(h, "10:01:00", /*repeat=*/true);
  h.timers.Advance(1000 * ticks_before_cancel);
  // Taken before the cancel: after 30 ticks the request has already been made, and the checks
  // below are about what the cancel adds, which is nothing.
  const std::size_t requests = h.power.log.size();
  const int fronts = h.form->window.FrontRequests();

  Cancel(h);

  MainForm& f = *h.form;
  EXPECT_EQ(requests, ticks_before_cancel >= 30 ? 1u : 0u);
  EXPECT_FALSE(h.warn->window.Visible());
  EXPECT_FALSE(h.warn->tick_timer->Enabled());
  EXPECT_TRUE(f.GetSchedule().WarningCancelled());
  EXPECT_TRUE(IdleLook(f));
  EXPECT_TRUE(f.window.Visible());
  EXPECT_GT(f.window.FrontRequests(), fronts);

  // With repeat on, an activation could arm the schedule again; after a cancel it must not.
  Activate(h);
  EXPECT_TRUE(IdleLook(f)) << "repeat is on, yet nothing is armed";
  h.timers.Advance(60'000);
  EXPECT_EQ(h.power.log.size(), requests);
}

// The count just opened, in its middle, showing 1, and already past its request.
INSTANTIATE_TEST_SUITE_P(TicksBeforeCancel, WarningCancelTest, testing::Values(0, 10, 29, 30));

TEST(WarningWindowTest, CountGoesOnWhileTheProgramIsInTheTray) {
  Harness h;
  ArmAndOpenWarning(h, "10:01:00");
  h.timers.Advance(5000);
  h.form->OnTrayShow();
  h.form->tray.ApplicationMinimized();
  ASSERT_TRUE(h.app.minimized);

  // With the 5 seconds before, this makes 29 ticks, one short of the request; the next second
  // brings the thirtieth.
  h.timers.Advance(24'000);
  EXPECT_TRUE(h.power.log.empty());
  h.timers.Advance(1000);
  EXPECT_EQ(h.power.log, std::vector<std::string>{"suspend"});
}

// Stop pressed at every second of the count (the main window brought back
// from the tray first): the count ends as Cancel would end it.
TEST(WarningWindowTest, StopDuringTheCountEndsItAndNothingIsEverRequested) {
  for (int ticks = 0; ticks < 30; ++ticks) {
    SCOPED_TRACE(testing::Message() << ticks << " ticks into the count");
    Harness h;
    ArmAndOpenWarning(h, "10:01:00", /*repeat=*/true);
    h.timers.Advance(1000 * ticks);
    // The opening of the warning hid the main window, and the stop button sits there.
    h.form->OnTrayShow();
    ASSERT_TRUE(h.form->window.Visible());

    Click(h, h.form->stop_button);

    EXPECT_TRUE(IdleLook(*h.form));
    EXPECT_FALSE(h.warn->window.Visible());
    EXPECT_FALSE(h.warn->tick_timer->Enabled());
    EXPECT_FALSE(h.form->GetSchedule().Status().armed);
    Activate(h);
    EXPECT_TRUE(IdleLook(*h.form)) << "repeat is on, yet activation arms nothing";
    // Two minutes run well past the target of 10:01:00, so a count or schedule left running would
    // show in the log.
    h.timers.Advance(120'000);
    EXPECT_TRUE(h.power.log.empty());
  }
}

TEST(WarningWindowTest, SecondWarningReplacesTheFirstsTextAndBar) {
  Harness h;
  ArmAndOpenWarning(h, "10:01:00");
  h.timers.Advance(3000);  // showing 27
  Cancel(h);
  h.form->Dispatch(
      [&] { h.form->time_picker.UserSetValue(EncodeTime(10, 0, 45)); });  // at 10:00:32.250
  Click(h, h.form->start_button);

  // The new target is 10:00:45 and this tick falls at 10:00:33.250, leaving 11.75 seconds: the
  // label says 11 and the bar 30 - 11 = 19. Had the first count gone on, it would show 26.
  h.timers.Advance(1000);

  EXPECT_TRUE(h.warn->window.Visible());
  EXPECT_EQ(h.warn->seconds_label.Caption(), WarnLine(11));
  EXPECT_EQ(h.warn->progress_bar.Position(), 19);
  h.timers.Advance(10'000);
  EXPECT_TRUE(h.power.log.empty());
  h.timers.Advance(1000);
  EXPECT_EQ(h.power.log, std::vector<std::string>{"suspend"});
}

TEST(WarningWindowTest, AfterAStopDuringTheCountTheNextWarningCountsAfresh) {
  Harness h;
  ArmAndOpenWarning(h, "10:01:00");  // opened at 10:00:29.250
  h.timers.Advance(5400);            // 10:00:34.650, showing 25
  h.form->OnTrayShow();
  Click(h, h.form->stop_button);
  h.form->Dispatch([&] { h.form->time_picker.UserSetValue(EncodeTime(10, 0, 49)); });
  h.timers.aimed_lateness_ms = 650;  // the new arming's ticks fall between the count's
  Click(h, h.form->start_button);

  // 10:00:49 less 10:00:35.650 is 13.35 seconds, so the window opens at 13 with the bar at 17.
  RunUntil(h, At(15, 10, 0, 35, 650));  // the main tick: 13 whole seconds left

  EXPECT_EQ(h.warn->seconds_label.Caption(), WarnLine(13));
  EXPECT_EQ(h.warn->progress_bar.Position(), 17);
  // The stopped count ticked at .250, so a timer left over from it would lower the label here. The
  // new count's first tick is due at .650.
  RunUntil(h, At(15, 10, 0, 36, 250));
  EXPECT_EQ(h.warn->seconds_label.Caption(), WarnLine(13)) << "the stopped count left no rhythm";
  RunUntil(h, At(15, 10, 0, 36, 650));
  EXPECT_EQ(h.warn->seconds_label.Caption(), WarnLine(12));
  // One millisecond before the thirteenth tick, which is due at 10:00:35.650 plus 13 seconds.
  RunUntil(h, At(15, 10, 0, 48, 649));
  EXPECT_TRUE(h.power.log.empty());
  RunUntil(h, At(15, 10, 0, 48, 650));
  EXPECT_EQ(h.power.log, std::vector<std::string>{"suspend"});
  RunUntil(h, At(15, 10, 1, 30));
  EXPECT_EQ(h.power.log.size(), 1u);
}

// A caption too wide for the window as it was widens it just enough; the
// count's text and the bar move along, staying centred over the buttons.
TEST(WarningWindowTest, AWidePostponeCaptionWidensTheWindowAndKeepsEverythingCentred) {
  Harness h;
  h.Start();
  WarningForm& w = *h.warn;
  const struct {
    int text_width;
    int client_width;
    int shift;
  } rows[] = {{70, 418, 0}, {300, 451, 16}};
  // Both rows use the same window, the wide caption after the narrow one. It adds 33 to the width
  // of 418, and half of that, rounded down, is the shift of 16.
  for (const auto& row : rows) {
    w.FitPostponeCaption(row.text_width);
    EXPECT_EQ(w.window.GetBounds().width, row.client_width) << row.text_width;
    EXPECT_EQ(w.window.GetBounds().height, 115);
    EXPECT_EQ(w.seconds_label.GetBounds().left, 10 + row.shift);
    EXPECT_EQ(w.progress_bar.GetBounds().left, 10 + row.shift);
    EXPECT_EQ(w.blocking_label.GetBounds().left, 10 + row.shift);
    const Bounds& postpone = w.postpone_button.GetBounds();
    const Bounds& cancel = w.cancel_button.GetBounds();
    EXPECT_EQ(postpone.top, cancel.top);
    EXPECT_LT(postpone.left + postpone.width, cancel.left);
    const int right_room = row.client_width - cancel.left - cancel.width;
    // The space left of the postpone button must match the space right of cancel. An odd width
    // cannot be halved evenly, so a difference of 1 is allowed.
    EXPECT_LE(std::abs(right_room - postpone.left), 1) << row.text_width;
  }
}

}  // namespace
}  // namespace kestrune
