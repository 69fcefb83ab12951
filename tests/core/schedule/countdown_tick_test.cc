#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "tests/core/schedule/scenario_steps.h"

namespace kestrune {
namespace {

using namespace scenario;

// Armed in countdown mode for one minute at 10:00:00.250: Target 10:01:00.250.
void ArmOneMinute(Harness& h, bool warn) {
  h.PutIni(std::string("[CB]\nRBFS=0\nWarn=") + (warn ? "1" : "0") + "\n[Set]\nFZ=1\n");
  StartShown(h);
  Click(h, h.form->start_button);
  ASSERT_TRUE(Armed(*h.form));
}

// Date mode, armed at 10:00:00.250 for 10:01:00, on a timer that comes a
// quarter second late: the ticks fall a quarter second past each whole
// second, never on Target's own phase.
void ArmForTenOhOne(Harness& h, bool warn, int action = 1) {
  h.timers.aimed_lateness_ms = 250;
  h.PutIni(std::string("[CB]\nRBFS=1\nWarn=") + (warn ? "1" : "0") +
           "\n[Set]\nRQ=2026/12/15\nSJ=10:01:00\nSD=" + std::to_string(action) + "\n");
  StartShown(h);
  Click(h, h.form->start_button);
  ASSERT_TRUE(Armed(*h.form));
}

// One tick, at Target + offset (the machine slept until then).
void TickAt(Harness& h, std::int64_t offset_ms) {
  WakeAt(h, Ms(h.form->GetSchedule().Target()) + offset_ms);
}

// One row of the tick's decision table: where Target lies from the tick's
// moment, and what that tick does about it.
struct TickRow {
  const char* name;
  std::int64_t offset_ms;  // now - Target
  int whole_seconds;
  bool stops;
  bool hands_over;  // with the warning on
  bool presses;     // the firing test
  // The clock moves on by this much while the tick runs.
  std::int64_t clock_moves_ms = 0;
};

class CountdownTickTableTest : public testing::TestWithParam<std::tuple<TickRow, bool>> {};

TEST_P(CountdownTickTableTest, StopsHandsOverAndPressesByTheTable) {
  const auto& [row, warn] = GetParam();
  Harness h;
  ArmOneMinute(h, warn);
  MainForm& f = *h.form;
  // Outlives the observer below, which runs during the tick.
  bool moved = false;
  Subscription clock_mover;
  if (row.clock_moves_ms != 0) {
    clock_mover = f.countdown_label.Subscribe([&](const Control&) {
      if (!moved) h.clock.AdvanceMs(row.clock_moves_ms);
      moved = true;
    });
  }

  TickAt(h, row.offset_ms);

  const bool handed_over = warn && row.hands_over;
  // Opening the warning with nothing left presses at once; a tick that opens
  // the count leaves the request to it, so the firing test does not press too.
  const int presses = handed_over ? (row.whole_seconds == 0 ? 1 : 0) : (row.presses ? 1 : 0);
  EXPECT_EQ(h.power.log.size(), static_cast<std::size_t>(presses));
  EXPECT_EQ(f.GetSchedule().ActionIssued(), presses > 0);
  EXPECT_EQ(f.state_pane.Caption(), row.stops ? kIdle : kRunning);
  EXPECT_EQ(f.GetSchedule().TickTimer().Enabled(), !row.stops && !handed_over);
  EXPECT_EQ(h.warn->window.Visible(), handed_over);
  EXPECT_EQ(f.window.Visible(), !handed_over);
  if (handed_over) {
    EXPECT_EQ(h.warn->seconds_label.Caption(), WarnLine(row.whole_seconds));
    EXPECT_TRUE(h.warn->tick_timer->Enabled());
    EXPECT_FALSE(f.GetSchedule().WarningCancelled());
  }
  // After a stop the tick still writes the line, now without the action name.
  const std::string word = row.stops ? "距离还有" : "距离关机还有";
  EXPECT_EQ(f.countdown_label.Caption().rfind(word, 0), 0u) << f.countdown_label.Caption();
  EXPECT_EQ(f.tray.HintLines(),
            (std::vector<std::string>{kTrayTitle, f.countdown_label.Caption()}));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CountdownTickTableTest,
    testing::Combine(testing::Values(TickRow{"AheadBy31", -31'200, 31, false, false, false},
                                     TickRow{"AheadBy30", -30'400, 30, false, true, false},
                                     TickRow{"AheadUnderASecond", -300, 0, false, true, false},
                                     TickRow{"AheadClockReachesTargetInTick", -300, 0, false, true,
                                             true, 500},
                                     TickRow{"JustReached", 200, 0, false, true, true},
                                     TickRow{"BehindBy3", 3'900, 3, false, true, true},
                                     TickRow{"BehindBy4", 4'500, 4, true, true, true},
                                     TickRow{"BehindBy5", 5'500, 5, true, true, false},
                                     TickRow{"BehindBy30", 30'900, 30, true, true, false},
                                     TickRow{"BehindBy31", 31'200, 31, true, false, false}),
                     testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<TickRow, bool>>& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "_Warn" : "_NoWarn");
    });

struct LineCase {
  const char* name;
  int minutes;
  std::int64_t tick_after_arming_ms;
  const char* line;
};

class CountdownLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(CountdownLineTest, TruncatesWholeUnitsAndFoldsNoDays) {
  const LineCase& c = GetParam();
  Harness h;
  h.PutIni("[CB]\nRBFS=0\n[Set]\nFZ=" + std::to_string(c.minutes) + "\n");
  StartShown(h);
  Click(h, h.form->start_button);

  WakeAt(h, h.clock.ms() + c.tick_after_arming_ms);

  EXPECT_EQ(h.form->countdown_label.Caption(), c.line);
  EXPECT_EQ(h.form->tray.HintLines(), (std::vector<std::string>{kTrayTitle, c.line}));
}

INSTANTIATE_TEST_SUITE_P(
    Spans, CountdownLineTest,
    testing::Values(LineCase{"OneHourOneMinuteOneAndAHalfSeconds", 62, 58'500,
                             "距离关机还有1小时1分1秒"},
                    LineCase{"FiftyNinePointNineSeconds", 2, 60'100, "距离关机还有0小时0分59秒"},
                    LineCase{"TenThousandMinutes", 10000, 1'500, "距离关机还有166小时39分58秒"}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// Where in its second the start fell must not delay the press: a moment
// picked on the clock is reached on its whole second, a countdown in the
// millisecond of the press, however late in the second Start was clicked.
struct FiringCase {
  const char* name;
  bool countdown;
  int press_ms;  // the milliseconds of the click on Start
};

class FiringMomentTest : public testing::TestWithParam<FiringCase> {};

TEST_P(FiringMomentTest, PressesInTheTargetsOwnMillisecond) {
  const FiringCase& c = GetParam();
  Harness h;
  // As the programs' timers: a millisecond late, so that no tick reads the
  // very moment of a second, which whole seconds in floating point may count
  // either way.
  h.timers.aimed_lateness_ms = 1;
  h.PutIni(c.countdown ? "[CB]\nRBFS=0\nWarn=0\n[Set]\nFZ=1\n"
                       : "[CB]\nRBFS=1\nWarn=0\n[Set]\nRQ=2026/12/15\nSJ=10:01:00\nSD=1\n");
  StartShown(h);
  h.clock.Set(2026, 12, 15, 10, 0, 0, c.press_ms);
  Click(h, h.form->start_button);
  const std::int64_t target = Ms(h.form->GetSchedule().Target());
  ASSERT_EQ(target, c.countdown ? At(15, 10, 1, 0, c.press_ms) : At(15, 10, 1, 0));

  RunUntil(h, target - 998);
  EXPECT_EQ(h.form->countdown_label.Caption(), "距离关机还有0小时0分0秒")
      << "the last second before Target is shown from its start";
  RunUntil(h, target);
  EXPECT_TRUE(h.power.log.empty());
  RunUntil(h, target + 1);
  EXPECT_EQ(h.power.log, std::vector<std::string>{"shutdown"});
}

INSTANTIATE_TEST_SUITE_P(Starts, FiringMomentTest,
                         testing::Values(FiringCase{"DateOnTheSecond", false, 0},
                                         FiringCase{"DateAQuarterIn", false, 250},
                                         FiringCase{"DateAtTheSecondsEnd", false, 999},
                                         FiringCase{"CountdownAQuarterIn", true, 250},
                                         FiringCase{"CountdownAtTheSecondsEnd", true, 999}),
                         [](const testing::TestParamInfo<FiringCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(CountdownTickTest, WithoutWarningRequestsAtTheFirstTickThenStopsLate) {
  Harness h;
  ArmForTenOhOne(h, /*warn=*/false);

  RunUntil(h, At(15, 10, 1, 0, 249));
  EXPECT_TRUE(h.power.log.empty());
  RunUntil(h, At(15, 10, 1, 0, 250));
  EXPECT_EQ(h.power.log.size(), 1u) << "first tick at or after Target";
  RunUntil(h, At(15, 10, 1, 3, 500));
  EXPECT_EQ(h.power.log.size(), 1u) << "the rest of the firing window requests nothing more";
  EXPECT_TRUE(Armed(*h.form)) << "the request does not stop the timer";
  RunUntil(h, At(15, 10, 1, 4, 250));
  EXPECT_EQ(h.power.log.size(), 1u);
  EXPECT_TRUE(IdleLook(*h.form)) << "the late stop still ends the schedule";
  RunUntil(h, At(15, 10, 2, 0));
  EXPECT_EQ(h.power.log.size(), 1u);
}

TEST(CountdownTickTest, WakingTenMinutesLateStopsWithoutPressing) {
  Harness h;
  ArmOneMinute(h, /*warn=*/false);

  TickAt(h, 10 * 60'000 + 300);

  const MainForm& f = *h.form;
  EXPECT_TRUE(h.power.log.empty());
  EXPECT_FALSE(f.GetSchedule().ActionIssued());
  EXPECT_TRUE(IdleLook(f));
  EXPECT_TRUE(h.app.minimized) << "the program stays in the tray";
  EXPECT_EQ(f.tray.HintLines(), (std::vector<std::string>{kTrayTitle, "距离还有0小时10分0秒"}));
  h.timers.Advance(10'000);
  EXPECT_TRUE(h.power.log.empty());
}

TEST(CountdownTickTest, WarningWakingTwentySecondsLateStopsThenCountsFromTwenty) {
  Harness h;
  ArmOneMinute(h, /*warn=*/true);

  TickAt(h, 20'300);

  EXPECT_TRUE(IdleLook(*h.form));
  EXPECT_EQ(h.warn->seconds_label.Caption(), WarnLine(20));
  h.timers.Advance(19'000);
  EXPECT_TRUE(h.power.log.empty());
  h.timers.Advance(1'000);
  EXPECT_EQ(h.power.log, std::vector<std::string>{"shutdown"});
}

TEST(CountdownTickTest, ClockSetBackAnHourShowsAnHourMore) {
  Harness h;
  ArmForTenOhOne(h, /*warn=*/false);
  h.timers.Advance(1000);
  ASSERT_EQ(h.form->countdown_label.Caption(), "距离关机还有0小时0分58秒");

  h.clock.AdvanceMs(-3'600'000);
  h.timers.Advance(1000);

  EXPECT_EQ(h.form->countdown_label.Caption(), "距离关机还有1小时0分57秒");
  EXPECT_TRUE(Armed(*h.form));
}

TEST(CountdownTickTest, ClockSetPastTargetStopsAtTheNextTickWithoutPressing) {
  Harness h;
  ArmOneMinute(h, /*warn=*/false);
  h.timers.Advance(1000);

  h.clock.SetNow(h.form->GetSchedule().Target() + 10.0 / kSecondsPerDay);
  h.timers.Advance(1000);

  EXPECT_TRUE(IdleLook(*h.form));
  EXPECT_TRUE(h.power.log.empty());
}

// The wall clock is stepped forward while a one-minute countdown with the
// warning counts, so that the next tick lands 0 to 4 seconds past the target:
// that tick opens the warning only, and the count alone makes the request.
class ClockStepPastTargetTest : public testing::TestWithParam<std::int64_t> {};

TEST_P(ClockStepPastTargetTest, GivesOneRequestAfterTheWarning) {
  Harness h;
  ArmOneMinute(h, /*warn=*/true);
  h.timers.Advance(1000);  // the tick at 10:00:01.250

  h.clock.AdvanceMs(GetParam());
  h.timers.Advance(1000);

  EXPECT_TRUE(h.warn->window.Visible());
  EXPECT_FALSE(h.form->GetSchedule().TickTimer().Enabled());
  const std::size_t at_opening = h.power.log.size();
  h.timers.Advance(60'000);
  EXPECT_EQ(h.power.log, std::vector<std::string>{"shutdown"});
  EXPECT_LE(at_opening, 1u) << "only a count opened with nothing left requests at once";
}

// 58 s: the next tick reads the target's own second; 62.5 s: 4.5 s past.
INSTANTIATE_TEST_SUITE_P(Steps, ClockStepPastTargetTest,
                         testing::Values(58'000, 58'999, 59'000, 60'500, 62'500));

TEST(CountdownTickTest, WarningSwitchedOnWhileArmedHandsOverAtTheNextTick) {
  Harness h;
  ArmForTenOhOne(h, /*warn=*/false);
  RunUntil(h, At(15, 10, 0, 47, 400));  // 12.6 s left
  EXPECT_FALSE(h.warn->window.Visible());

  Toggle(h, h.form->warn_box);
  ASSERT_TRUE(h.form->settings.warn);
  h.timers.Advance(850);  // the tick at 10:00:48.250

  EXPECT_FALSE(h.form->GetSchedule().TickTimer().Enabled());
  EXPECT_TRUE(h.warn->window.Visible());
  EXPECT_EQ(h.warn->seconds_label.Caption(), WarnLine(11));
  EXPECT_NE(h.Ini().find("Warn=1"), std::string::npos);
}

TEST(CountdownTickTest, WarningSwitchedOffWhileArmedPressesAtTarget) {
  Harness h;
  ArmForTenOhOne(h, /*warn=*/true);
  RunUntil(h, At(15, 10, 0, 20));

  Toggle(h, h.form->warn_box);
  RunUntil(h, At(15, 10, 1, 0, 250));

  EXPECT_FALSE(h.warn->window.Visible());
  EXPECT_EQ(h.power.log, std::vector<std::string>{"shutdown"});
}

TEST(CountdownTickTest, ActionOutsideTheKindsCountsWithoutANameAndRequestsNothing) {
  Harness h;
  ArmForTenOhOne(h, /*warn=*/false, /*action=*/9);
  h.timers.Advance(1000);
  EXPECT_EQ(h.form->countdown_label.Caption(), "距离还有0小时0分58秒");

  RunUntil(h, At(15, 10, 1, 3, 500));
  EXPECT_TRUE(h.form->GetSchedule().ActionIssued());
  EXPECT_TRUE(Armed(*h.form));
  RunUntil(h, At(15, 10, 1, 4, 250));
  EXPECT_TRUE(IdleLook(*h.form)) << "the late stop ends it 4 whole seconds after Target";
  EXPECT_TRUE(h.power.log.empty());
}

}  // namespace
}  // namespace kestrune
