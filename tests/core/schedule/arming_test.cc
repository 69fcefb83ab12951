#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/schedule/scenario_steps.h"

namespace kestrune {
namespace {

using namespace scenario;

TEST(ArmingTest, CountdownArmsForNowPlusTheEditorsMinutes) {
  Harness h;  // 2026-12-15 10:00:00.250
  h.PutIni("[CB]\nRBFS=0\n[Set]\nFZ=30\n");
  StartShown(h);

  Click(h, h.form->start_button);

  const MainForm& f = *h.form;
  EXPECT_EQ(Ms(f.GetSchedule().Target()), At(15, 10, 30, 0, 250));
  EXPECT_TRUE(Armed(f));
  EXPECT_TRUE(ArmedLook(f));
  EXPECT_EQ(f.target_pane.Caption(), "关机:2026/12/15 10:30:00");
  EXPECT_EQ(f.GetSchedule().ActionName(), "关机");
  EXPECT_TRUE(h.app.minimized);
  EXPECT_FALSE(h.app.taskbar_button);
  EXPECT_EQ(f.countdown_label.Caption(), "");
  EXPECT_EQ(f.tray.HintLines(), std::vector<std::string>{"NivoKestrune V3.2(定时关机)"})
      << "arming leaves the hint to the tick";
  EXPECT_TRUE(h.dialogs.log.empty());

  h.timers.Advance(999);
  EXPECT_EQ(f.countdown_label.Caption(), "") << "no tick before a full interval";
  h.timers.Advance(1);
  // Exactly 29:59 left; the double arithmetic may truncate that to 29:58, as
  // a timer's phase would.
  EXPECT_THAT(f.countdown_label.Caption(),
              testing::AnyOf("距离关机还有0小时29分59秒", "距离关机还有0小时29分58秒"));
}

// Date mode without repeat: the picker's date with ShutTime; a moment equal to
// the clock is still accepted, one later millisecond is not.
struct DateCase {
  const char* name;
  const char* shut_time;
  // The clock reading in milliseconds at which Start is pressed, on the same scale as Ms and At.
  std::int64_t press_at;
  bool armed;
};

class ArmingDateModeTest : public testing::TestWithParam<DateCase> {};

TEST_P(ArmingDateModeTest, ArmsOrRefusesAsExpired) {
  const DateCase& c = GetParam();
  Harness h;
  h.clock.Set(2026, 12, 15, 9, 0, 0, 0);  // early enough that the load repairs nothing
  h.PutIni(std::string("[CB]\nRBFS=1\n[Set]\nRQ=2026/12/15\nSJ=") + c.shut_time + "\n");
  StartShown(h);
  h.timers.Sleep(c.press_at - h.clock.ms());
  h.form->GetSchedule().OnWarningCancelled();

  Click(h, h.form->start_button);

  const MainForm& f = *h.form;
  EXPECT_FALSE(f.GetSchedule().WarningCancelled()) << "cleared also by a refused arming";
  const DateTime picker = f.date_picker.Value();
  EXPECT_EQ(Ms(picker), At(15, 0, 0, 0) + Ms(f.Texts().TextToTime(c.shut_time)));
  if (c.armed) {
    EXPECT_TRUE(Armed(f));
    EXPECT_EQ(f.GetSchedule().Target(), picker);
    EXPECT_TRUE(h.dialogs.log.empty());
  } else {
    EXPECT_EQ(h.dialogs.log, std::vector<std::string>{kExpired});
    EXPECT_TRUE(IdleLook(f));
    EXPECT_FALSE(h.app.minimized);
    EXPECT_TRUE(f.window.Visible());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArmingDateModeTest,
    testing::Values(DateCase{"OneMinuteAhead", "10:01:00", At(15, 10, 0, 0, 250), true},
                    DateCase{"EqualSecondBeforeAnyFraction", "10:00:00", At(15, 10, 0, 0, 0), true},
                    DateCase{"EqualSecondOneMillisecondIn", "10:00:00", At(15, 10, 0, 0, 1), false},
                    DateCase{"OneSecondBehind", "9:59:59", At(15, 10, 0, 0, 250), false}),
    [](const testing::TestParamInfo<DateCase>& info) { return std::string(info.param.name); });

// Date mode with repeat: today when ShutTime is still to come this second,
// otherwise tomorrow; the date lives in memory only.
struct RepeatCase {
  const char* name;
  const char* stored_date;
  const char* shut_time;
  // Day of December 2026 on which the schedule must fall.
  int target_day;
};

class ArmingRepeatDateTest : public testing::TestWithParam<RepeatCase> {};

TEST_P(ArmingRepeatDateTest, PicksTodayOrTomorrowWithoutSavingIt) {
  const RepeatCase& c = GetParam();
  Harness h;  // 10:00:00.250
  h.PutIni(std::string("[CB]\nRBFS=1\nCBCF=1\n[Set]\nRQ=") + c.stored_date + "\nSJ=" + c.shut_time +
           "\n");
  StartShown(h);
  const std::string file_before = h.Ini();
  const int writes_before = h.files.write_attempts();

  Click(h, h.form->start_button);

  const MainForm& f = *h.form;
  ASSERT_TRUE(Armed(f));
  const std::string day = "2026/12/" + std::to_string(c.target_day);
  EXPECT_EQ(f.settings.date_text, day);
  EXPECT_EQ(Ms(f.GetSchedule().Target()),
            At(c.target_day, 0, 0, 0) + Ms(f.Texts().TextToTime(c.shut_time)));
  EXPECT_EQ(h.files.write_attempts(), writes_before);
  EXPECT_EQ(h.Ini(), file_before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArmingRepeatDateTest,
    testing::Values(RepeatCase{"LaterToday", "2026/12/15", "10:00:01", 15},
                    RepeatCase{"EqualSecond", "2026/12/15", "10:00:00", 16},
                    RepeatCase{"EarlierToday", "2026/12/15", "9:00:00", 16},
                    RepeatCase{"StoredDayIgnored", "2026/12/20", "22:00:00", 15}),
    [](const testing::TestParamInfo<RepeatCase>& info) { return std::string(info.param.name); });

// A repeated moment on chosen days. 2026-12-15 is a Tuesday.
struct WeekdayCase {
  const char* name;
  const char* days;  // the stored Days, or none for a file from before it
  const char* shut_time;
  int target_day;  // 0: refused
};

class ArmingWeekdaysTest : public testing::TestWithParam<WeekdayCase> {};

TEST_P(ArmingWeekdaysTest, ArmsOnTheNextChosenDayOrRefusesNone) {
  const WeekdayCase& c = GetParam();
  Harness h;  // 10:00:00.250
  std::string ini = std::string("[CB]\nRBFS=1\nCBCF=1\n[Set]\nSJ=") + c.shut_time + "\n";
  if (c.days != nullptr) ini += std::string("Days=") + c.days + "\n";
  h.PutIni(ini);
  StartShown(h);
  const std::string file_before = h.Ini();

  Click(h, h.form->start_button);

  const MainForm& f = *h.form;
  EXPECT_EQ(h.Ini(), file_before) << "arming writes no day";
  if (c.target_day == 0) {
    EXPECT_EQ(h.dialogs.log, std::vector<std::string>{kNoDayChosen});
    EXPECT_TRUE(IdleLook(f));
    EXPECT_TRUE(f.window.Visible());
    return;
  }
  ASSERT_TRUE(Armed(f));
  EXPECT_TRUE(h.dialogs.log.empty());
  EXPECT_EQ(Ms(f.GetSchedule().Target()),
            At(c.target_day, 0, 0, 0) + Ms(f.Texts().TextToTime(c.shut_time)));
  const std::string day = "2026/12/" + std::to_string(c.target_day);
  EXPECT_EQ(f.target_pane.Caption(), "关机:" + day + " " + c.shut_time);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArmingWeekdaysTest,
    testing::Values(WeekdayCase{"OlderFileEveryDay", nullptr, "22:00:00", 15},
                    WeekdayCase{"WorkdaysToday", "31", "22:00:00", 15},
                    WeekdayCase{"TodayTurnedOff", "125", "22:00:00", 16},
                    WeekdayCase{"OnlyMondayNextWeek", "1", "22:00:00", 21},
                    WeekdayCase{"OnlyTuesdayPassedToday", "2", "9:00:00", 22},
                    WeekdayCase{"WeekendFromTuesday", "96", "8:00:00", 19},
                    WeekdayCase{"OutOfRangeClampsToEveryDay", "1000", "9:00:00", 16},
                    WeekdayCase{"NoDay", "0", "22:00:00", 0},
                    WeekdayCase{"NegativeClampsToNoDay", "-4", "22:00:00", 0}),
    [](const testing::TestParamInfo<WeekdayCase>& info) { return std::string(info.param.name); });

// The guard against a repeated countdown started at logon that is too short.
struct GuardCase {
  const char* name;
  bool date_mode;
  bool auto_run;
  bool repeat;
  int minutes;
  bool refused;
};

class ArmingGuardTest : public testing::TestWithParam<GuardCase> {};

TEST_P(ArmingGuardTest, RefusesThenOffersTenMinutes) {
  const GuardCase& c = GetParam();
  Harness h;
  h.PutIni(std::string("[CB]\nAutoRun=") + (c.auto_run ? "1" : "0") +
           "\nRBFS=" + (c.date_mode ? "1" : "0") + "\nCBCF=" + (c.repeat ? "1" : "0") +
           "\n[Set]\nSJ=22:00:00\nFZ=" + std::to_string(c.minutes) + "\n");
  StartShown(h);

  Click(h, h.form->start_button);

  MainForm& f = *h.form;
  if (!c.refused) {
    EXPECT_TRUE(Armed(f));
    EXPECT_TRUE(h.dialogs.log.empty());
    if (!c.date_mode) {
      EXPECT_EQ(Ms(f.GetSchedule().Target()), At(15, 10, 0, 0, 250) + c.minutes * 60000);
    }
    return;
  }
  EXPECT_EQ(h.dialogs.log, std::vector<std::string>{kTooShort});
  EXPECT_TRUE(IdleLook(f));
  EXPECT_FALSE(h.app.minimized);
  EXPECT_EQ(f.minutes_edit.Text(), "10");
  EXPECT_EQ(f.settings.minutes, 10);
  EXPECT_NE(h.Ini().find("FZ=10"), std::string::npos);

  Click(h, f.start_button);
  EXPECT_TRUE(Armed(f)) << "the second press passes the guard";
  EXPECT_EQ(h.dialogs.log.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArmingGuardTest,
    testing::Values(GuardCase{"CountdownFive", false, true, true, 5, true},
                    GuardCase{"DateModeFive", true, true, true, 5, true},
                    GuardCase{"CountdownSix", false, true, true, 6, false},
                    GuardCase{"RepeatWithoutAutoRunOne", false, false, true, 1, false},
                    GuardCase{"AutoRunWithoutRepeatOne", false, true, false, 1, false}),
    [](const testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

struct PaneCase {
  int action;
  const char* pane;
};

class ArmingStatusPaneTest : public testing::TestWithParam<PaneCase> {};

// Actions 1 to 6 have names. Others, here 7, 0 and -1, are still armed, and the pane then starts
// at the colon because the name is empty.
TEST_P(ArmingStatusPaneTest, NamesTheActionAndTheMoment) {
  Harness h;
  h.PutIni("[CB]\nRBFS=0\n[Set]\nFZ=30\nSD=" + std::to_string(GetParam().action) + "\n");
  StartShown(h);
  Click(h, h.form->start_button);
  EXPECT_TRUE(Armed(*h.form));
  EXPECT_EQ(h.form->target_pane.Caption(), GetParam().pane);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ArmingStatusPaneTest,
                         testing::Values(PaneCase{1, "关机:2026/12/15 10:30:00"},
                                         PaneCase{2, "注销:2026/12/15 10:30:00"},
                                         PaneCase{3, "重启:2026/12/15 10:30:00"},
                                         PaneCase{4, "强行关机:2026/12/15 10:30:00"},
                                         PaneCase{5, "挂起:2026/12/15 10:30:00"},
                                         PaneCase{6, "休眠:2026/12/15 10:30:00"},
                                         PaneCase{7, "锁定:2026/12/15 10:30:00"},
                                         PaneCase{8, "运行命令:2026/12/15 10:30:00"},
                                         PaneCase{9, ":2026/12/15 10:30:00"},
                                         PaneCase{0, ":2026/12/15 10:30:00"},
                                         PaneCase{-1, ":2026/12/15 10:30:00"}));

TEST(ArmingTest, MidnightTargetShowsTheDateAlone) {
  Harness h;
  h.PutIni("[CB]\nRBFS=1\n[Set]\nRQ=2026/12/16\nSJ=0:00:00\n");
  StartShown(h);
  Click(h, h.form->start_button);
  EXPECT_EQ(Ms(h.form->GetSchedule().Target()), At(16, 0, 0, 0));
  EXPECT_EQ(h.form->target_pane.Caption(), "关机:2026/12/16");
}

TEST(ArmingTest, ArmingWhileArmedStartsOverOnTheNewTargetsSeconds) {
  Harness h;
  h.PutIni("[CB]\nRBFS=0\nCBCF=1\n[Set]\nFZ=30\n");
  StartShown(h);
  Click(h, h.form->start_button);  // 10:00:00.250
  h.timers.Advance(2500);          // ticks at 10:00:01.250 and 10:00:02.250
  const std::string old_line = h.form->countdown_label.Caption();
  ASSERT_THAT(old_line, testing::StartsWith("距离关机还有0小时29分5"));
  h.form->OnTrayShow();
  ASSERT_FALSE(h.app.minimized);

  Activate(h);  // 10:00:02.750: the repeat option presses Start again

  const MainForm& f = *h.form;
  EXPECT_EQ(Ms(f.GetSchedule().Target()), At(15, 10, 30, 2, 750));
  EXPECT_TRUE(ArmedLook(f));
  EXPECT_TRUE(h.app.minimized) << "back to the tray";
  h.timers.Advance(500);  // 10:00:03.250: the old Target's second passes without a tick
  EXPECT_EQ(f.countdown_label.Caption(), old_line);
  h.timers.Advance(500);  // 10:00:03.750, the new Target's second
  // Exactly 29:59 left, which the double arithmetic may truncate to 29:58.
  EXPECT_THAT(f.countdown_label.Caption(),
              testing::AnyOf("距离关机还有0小时29分59秒", "距离关机还有0小时29分58秒"));
}

TEST(ArmingTest, RefusalWhileArmedLeavesTheOldScheduleTicking) {
  Harness h;
  h.PutIni("[CB]\nRBFS=0\nCBCF=1\n[Set]\nFZ=5\n");
  StartShown(h);
  Click(h, h.form->start_button);
  const DateTime target = h.form->GetSchedule().Target();
  Toggle(h, h.form->start_at_logon_box);  // usable while armed; now the guard bites
  ASSERT_TRUE(h.form->settings.start_at_logon);
  std::string line_while_open;
  h.dialogs.while_open = [&] {
    h.timers.Advance(2000);
    line_while_open = h.form->countdown_label.Caption();
  };

  Activate(h);

  const MainForm& f = *h.form;
  EXPECT_EQ(h.dialogs.log, std::vector<std::string>{kTooShort});
  EXPECT_THAT(line_while_open, testing::StartsWith("距离关机还有0小时4分5"))
      << "ticks go on under the box";
  EXPECT_TRUE(Armed(f));
  EXPECT_TRUE(ArmedLook(f));
  EXPECT_EQ(f.GetSchedule().Target(), target);
  EXPECT_EQ(f.settings.minutes, 10);
}

// The parameter switches the repeat option, so both ways of choosing the date meet the unreadable
// time.
class ArmingUnreadableTimeTest : public testing::TestWithParam<bool> {};

TEST_P(ArmingUnreadableTimeTest, ShowsTheErrorAndArmsNothing) {
  Harness h;
  h.PutIni(std::string("[CB]\nRBFS=1\nCBCF=") + (GetParam() ? "1" : "0") +
           "\n[Set]\nSJ=22:00:00\n");
  StartShown(h);
  // Must come after the start: the load reads 22:00:00 under the old pattern, and only the press
  // has to read it under the new one.
  h.locale.SetLongTimePattern("h:mm:ss tt");  // the user changed the regional format

  Click(h, h.form->start_button);

  EXPECT_EQ(h.dialogs.log, std::vector<std::string>{"error: '22:00:00' is not a valid time."});
  EXPECT_TRUE(IdleLook(*h.form));
  EXPECT_FALSE(h.app.minimized);
}

INSTANTIATE_TEST_SUITE_P(RepeatOffOn, ArmingUnreadableTimeTest, testing::Bool());

TEST(ArmingTest, StopRestoresTheIdleLookAndStaysInTheTray) {
  Harness h;
  h.PutIni("[CB]\nRBFS=0\n[Set]\nFZ=30\n");
  StartShown(h);
  Click(h, h.form->start_button);
  h.timers.Advance(1000);
  const DateTime target = h.form->GetSchedule().Target();

  h.form->Dispatch([&] { h.form->stop_button.OnClick(h.form->stop_button); });

  const MainForm& f = *h.form;
  EXPECT_TRUE(IdleLook(f));
  EXPECT_FALSE(f.countdown_label.Visible());
  EXPECT_EQ(f.countdown_label.Caption(), "");
  EXPECT_EQ(f.GetSchedule().ActionName(), "");
  EXPECT_EQ(f.tray.HintLines(), std::vector<std::string>{kTrayTitle});
  EXPECT_EQ(f.GetSchedule().Target(), target);
  EXPECT_TRUE(h.app.minimized);
  h.timers.Advance(5000);
  EXPECT_EQ(f.countdown_label.Caption(), "") << "no tick after a stop";
}

}  // namespace
}  // namespace kestrune
