/*
 * Starts the main form inside a harness with a prepared settings text, then compares the settings
 * fields, the controls, the dialog log and the file itself. The first half covers loading:
 * defaults, values taken as stored, and the repair of a date or time that lies in the past. The
 * second half covers saving one key at a time, texts that do not convert, and a file that refuses
 * writes. The parameterised tests share one body per table, and each row carries the input text
 * with the state expected after the start. Order matters: the settings text, the locale and any
 * write failure meant for the load must be in place before Start, because the load runs inside it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/action_table.h"
#include "core/base/user_texts.h"
#include "core/settings/ini_file.h"
#include "tests/support/harness.h"
#include "tests/support/window_looks.h"

// The harness clock reads 2026-12-15 10:00:00.250; dates are "yyyy/M/d" and
// times "H:mm:ss".
namespace kestrune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stands for an absent key, so that a comparison can tell it from a key that is present with an
// empty value.
constexpr const char* kMissing = "<missing>";

// Looks the key up in the current text of the file, not in the form's fields, so it shows what was
// really stored.
std::string Stored(const Harness& h, const std::string& section, const std::string& key) {
  std::string value;
  return FindProfileValue(h.Ini(), section, key, value) ? value : kMissing;
}

// An empty text means that no file is put at all, which is a different start from one with an
// empty file. PutIni has to come before Start, since the load reads the file there.
std::unique_ptr<Harness> StartWith(const std::string& ini) {
  auto h = std::make_unique<Harness>();
  if (!ini.empty()) h->PutIni(ini);
  h->Start();
  return h;
}

TEST(LoadSettingsTest, MissingFileGivesDefaultsAndCreatesNoFile) {
  auto h = StartWith("");
  const MainForm& f = *h->form;
  EXPECT_FALSE(f.settings.start_at_logon);
  EXPECT_TRUE(f.settings.date_mode);
  EXPECT_FALSE(f.settings.repeat_daily);
  EXPECT_FALSE(f.settings.warn);
  EXPECT_EQ(f.settings.date_text, "2026/12/15");
  EXPECT_EQ(f.settings.time_text, "10:00:00");
  EXPECT_EQ(f.settings.minutes, 30);
  EXPECT_EQ(f.settings.action, ActionKind::kShutDown);
  EXPECT_FALSE(f.start_at_logon_box.Checked());
  EXPECT_FALSE(f.repeat_box.Checked());
  EXPECT_FALSE(f.warn_box.Checked());
  EXPECT_TRUE(f.date_mode_button.Checked());
  EXPECT_TRUE(f.shut_down_button.Checked());
  EXPECT_EQ(f.minutes_edit.Text(), "30");
  EXPECT_EQ(TimingLook(f), kDateLook);

  // The load sets the date of one picker and the time of the other; the other
  // part of each keeps the design value 2010-05-31 22:29:25.859.
  const CivilDate date1 = DecodeDate(f.date_picker.Value());
  const CivilTime time1 = DecodeTime(f.date_picker.Value());
  // Comparing whole vectors checks the set part and the untouched part together, and a failure
  // prints all seven numbers. For the date picker, 2026, 12, 15 come from the load and 22, 29, 25,
  // 859 from the design value.
  EXPECT_EQ((std::vector<int>{date1.year, date1.month, date1.day, time1.hour, time1.minute,
                              time1.second, time1.millisecond}),
            (std::vector<int>{2026, 12, 15, 22, 29, 25, 859}));
  const CivilDate date2 = DecodeDate(f.time_picker.Value());
  const CivilTime time2 = DecodeTime(f.time_picker.Value());
  EXPECT_EQ((std::vector<int>{date2.year, date2.month, date2.day, time2.hour, time2.minute,
                              time2.second, time2.millisecond}),
            (std::vector<int>{2010, 5, 31, 10, 0, 0, 0}));

  // No file may appear merely because defaults were used: a missing date or time takes the clock's
  // text in memory, and that counts as nothing to repair.
  EXPECT_FALSE(h->files.Exists(Harness::kIniPath));
  EXPECT_EQ(h->files.write_attempts(), 0);
  EXPECT_THAT(h->dialogs.log, IsEmpty());
}

// The repeat flag changes the look only in date mode. With RBFS=0 the countdown look appears
// whether CBCF is 1 or absent, while with RBFS=1 the value of CBCF picks between the repeat look
// and the date look.
TEST(LoadSettingsTest, TimingModeAndRepeatGiveTheirLook) {
  struct Case {
    const char* ini;
    bool countdown;
    const char* look;
  };
  for (const Case& c : {
           Case{"[CB]\r\nRBFS=0\r\n", true, kCountdownLook},
           Case{"[CB]\r\nRBFS=0\r\nCBCF=1\r\n", true, kCountdownLook},
           Case{"[CB]\r\nRBFS=1\r\nCBCF=1\r\n", false, kRepeatLook},
           Case{"[CB]\r\nRBFS=1\r\nCBCF=0\r\n", false, kDateLook},
       }) {
    auto h = StartWith(c.ini);
    const MainForm& f = *h->form;
    EXPECT_EQ(f.settings.date_mode, !c.countdown) << c.ini;
    // Both mode buttons are checked, because a load that set one without clearing the other would
    // still pass a test of a single button.
    EXPECT_EQ(f.countdown_mode_button.Checked(), c.countdown) << c.ini;
    EXPECT_EQ(f.date_mode_button.Checked(), !c.countdown) << c.ini;
    EXPECT_EQ(TimingLook(f), c.look) << c.ini;
    EXPECT_EQ(h->files.write_attempts(), 0) << c.ini;
  }
}

// One stored date and time with the result of the repair. Field and file are listed separately
// because they can differ: a missing key gets a value in memory without being written.
struct RepairCase {
  const char* name;
  const char* ini;
  const char* shut_date;  // field after the load
  const char* shut_time;
  const char* file_rq;  // the file after the load
  const char* file_sj;
  // Expected write attempts, one for each key the repair replaces. It also catches a needless
  // rewrite of an unchanged value, which the file's contents would not reveal.
  int writes;
};

class DateTimeRepairTest : public ::testing::TestWithParam<RepairCase> {};

// The rows pin down two rules. A date before today becomes today in each mode. A time earlier than
// now is replaced only when the date, after its own repair, is today and the form is in date mode
// without repeat, since a daily or countdown setting does not need that moment to lie ahead.
TEST_P(DateTimeRepairTest, RepairsWhatLiesInThePastAndWritesItAtOnce) {
  const RepairCase& c = GetParam();
  auto h = StartWith(c.ini);
  const MainForm& f = *h->form;
  EXPECT_EQ(f.settings.date_text, c.shut_date);
  EXPECT_EQ(f.settings.time_text, c.shut_time);
  EXPECT_EQ(Stored(*h, "Set", "RQ"), c.file_rq);
  EXPECT_EQ(Stored(*h, "Set", "SJ"), c.file_sj);
  EXPECT_EQ(h->files.write_attempts(), c.writes);
  EXPECT_THAT(h->dialogs.log, IsEmpty());

  // The pickers show what the fields hold.
  const CivilDate date = DecodeDate(f.date_picker.Value());
  // The picker's date is rebuilt from year, month and day alone, which drops the time of day the
  // picker still carries from its design value.
  EXPECT_EQ(f.Texts().DateToText(EncodeDate(date.year, date.month, date.day)), c.shut_date);
  EXPECT_EQ(f.Texts().TimeToText(f.time_picker.Value()), c.shut_time);
}

// The date is repaired first and the time is then judged against the new date. YesterdayLaterTime
// moves 12/14 to 12/15 and keeps 11:00:00, as that is still ahead of 10:00:00, so there is one
// write; with 9:00:00 the time is replaced too, which makes two. FutureDateEarlierTime keeps
// 9:00:00 because the 16th is still to come. In TimeMissingDateYesterday the default time is the
// current one, so only the date is written and SJ stays absent.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateTimeRepairTest,
    ::testing::Values(
        RepairCase{"YesterdayEarlierTime", "[Set]\r\nRQ=2026/12/14\r\nSJ=9:00:00\r\n", "2026/12/15",
                   "10:00:00", "2026/12/15", "10:00:00", 2},
        RepairCase{"YesterdayLaterTime", "[Set]\r\nRQ=2026/12/14\r\nSJ=11:00:00\r\n", "2026/12/15",
                   "11:00:00", "2026/12/15", "11:00:00", 1},
        RepairCase{"LastYearCountdown", "[CB]\r\nRBFS=0\r\n[Set]\r\nRQ=2025/1/1\r\nSJ=9:00:00\r\n",
                   "2026/12/15", "9:00:00", "2026/12/15", "9:00:00", 1},
        RepairCase{"YesterdayRepeat", "[CB]\r\nCBCF=1\r\n[Set]\r\nRQ=2026/12/14\r\nSJ=9:00:00\r\n",
                   "2026/12/15", "9:00:00", "2026/12/15", "9:00:00", 1},
        RepairCase{"TodayEarlierTimeDateMode", "[Set]\r\nRQ=2026/12/15\r\nSJ=9:59:59\r\n",
                   "2026/12/15", "10:00:00", "2026/12/15", "10:00:00", 1},
        RepairCase{"TodayEarlierTimeRepeat",
                   "[CB]\r\nCBCF=1\r\n[Set]\r\nRQ=2026/12/15\r\nSJ=9:00:00\r\n", "2026/12/15",
                   "9:00:00", "2026/12/15", "9:00:00", 0},
        RepairCase{"TodayEarlierTimeCountdown",
                   "[CB]\r\nRBFS=0\r\n[Set]\r\nRQ=2026/12/15\r\nSJ=9:00:00\r\n", "2026/12/15",
                   "9:00:00", "2026/12/15", "9:00:00", 0},
        // Compared at whole seconds: 10:00:00 is not earlier than 10:00:00.250.
        RepairCase{"TodaySameSecond", "[Set]\r\nRQ=2026/12/15\r\nSJ=10:00:00\r\n", "2026/12/15",
                   "10:00:00", "2026/12/15", "10:00:00", 0},
        RepairCase{"TodayLaterTime", "[Set]\r\nRQ=2026/12/15\r\nSJ=10:00:01\r\n", "2026/12/15",
                   "10:00:01", "2026/12/15", "10:00:01", 0},
        RepairCase{"FutureDateEarlierTime", "[Set]\r\nRQ=2026/12/16\r\nSJ=9:00:00\r\n",
                   "2026/12/16", "9:00:00", "2026/12/16", "9:00:00", 0},
        RepairCase{"TimeMissingDateYesterday", "[Set]\r\nRQ=2026/12/14\r\n", "2026/12/15",
                   "10:00:00", "2026/12/15", kMissing, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// One settings text with the fields and controls expected from it. A key left out of the text must
// give its default, so each row spells out the full state and not just the value it is about.
struct ValueCase {
  const char* name;
  const char* ini;
  bool auto_run;
  bool date_mode;
  bool repeat;
  std::int32_t minutes;
  // The editor's display form, which differs from the number: 20000 is shown as 20,000 and -5 as
  // (5).
  const char* minutes_text;
  // Held as a plain number because the file may contain one that has no action button, such as 0
  // or 9, and the field must keep it.
  std::int32_t action;
  const char* checked_action;  // name of the checked action button
  bool warn;
};

class StoredValueTest : public ::testing::TestWithParam<ValueCase> {};

// Field and control are compared side by side, since the load has to fill both. No row may cause a
// write, so a row that stores a date and time must pick a pair that needs no repair.
TEST_P(StoredValueTest, ReadsTheFileAndSetsTheControls) {
  const ValueCase& c = GetParam();
  auto h = StartWith(c.ini);
  const MainForm& f = *h->form;
  EXPECT_EQ(f.settings.start_at_logon, c.auto_run);
  EXPECT_EQ(f.start_at_logon_box.Checked(), c.auto_run);
  EXPECT_EQ(f.settings.date_mode, c.date_mode);
  EXPECT_EQ(f.date_mode_button.Checked(), c.date_mode);
  EXPECT_EQ(f.settings.repeat_daily, c.repeat);
  EXPECT_EQ(f.repeat_box.Checked(), c.repeat);
  EXPECT_EQ(f.settings.minutes, c.minutes);
  EXPECT_EQ(f.minutes_edit.Text(), c.minutes_text);
  EXPECT_EQ(f.settings.action, ActionKind(c.action));
  // Collects the names of all checked action buttons, joined by spaces. If two were checked at
  // once the text would hold both names and the comparison would fail.
  std::string checked;
  for (const ActionEntry& action : ActionTable()) {
    const RadioButton* button = f.ActionButton(action.kind);
    // ActionButton can return null for an entry of the action table, so the pointer is tested
    // before use.
    if (button && button->Checked()) checked += (checked.empty() ? "" : " ") + button->Name();
  }
  EXPECT_EQ(checked, c.checked_action);
  EXPECT_EQ(f.settings.warn, c.warn);
  EXPECT_EQ(f.warn_box.Checked(), c.warn);
  EXPECT_EQ(h->files.write_attempts(), 0);
  // A stored AutoRun=1 ticks the box but must leave no entry in the startup log: loading a setting
  // is not the same as the user changing it.
  EXPECT_THAT(h->startup.log, IsEmpty());
}

// A flag is read as a number and anything but zero is true, so 2 and -1 both count. Text that is
// no number gives the default instead: AutoRun=true stays false and RBFS=yes stays true. Minutes
// accept hexadecimal in two spellings, and $2d is 2 * 16 + 13 = 45. Actions 9 and 0 stay in the
// field while RBShutdown remains checked. EverythingSetDateMode stores 9:00:00 for today, which
// only its CBCF=1 saves from being repaired.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredValueTest,
    ::testing::Values(
        // Taken unchanged: the editor's bounds apply only when the user leaves it.
        ValueCase{"MinutesZero", "[Set]\r\nFZ=0\r\n", false, true, false, 0, "0", 1, "RBShutdown",
                  false},
        ValueCase{"MinutesTwentyThousand", "[Set]\r\nFZ=20000\r\n", false, true, false, 20000,
                  "20,000", 1, "RBShutdown", false},
        ValueCase{"MinutesNegative", "[Set]\r\nFZ=-5\r\n", false, true, false, -5, "(5)", 1,
                  "RBShutdown", false},
        ValueCase{"MinutesHex", "[Set]\r\nFZ=0x1E\r\n", false, true, false, 30, "30", 1,
                  "RBShutdown", false},
        ValueCase{"MinutesDollarHex", "[Set]\r\nFZ=$2d\r\n", false, true, false, 45, "45", 1,
                  "RBShutdown", false},
        ValueCase{"MinutesEmpty", "[Set]\r\nFZ=\r\n", false, true, false, 30, "30", 1, "RBShutdown",
                  false},
        ValueCase{"ActionStandby", "[Set]\r\nSD=5\r\n", false, true, false, 30, "30", 5,
                  "RBStandby", false},
        ValueCase{"ActionHibernate", "[Set]\r\nSD=6\r\n", false, true, false, 30, "30", 6,
                  "RBDormancy", false},
        ValueCase{"ActionNineLeavesShutdown", "[Set]\r\nSD=9\r\n", false, true, false, 30, "30", 9,
                  "RBShutdown", false},
        ValueCase{"ActionZeroLeavesShutdown", "[Set]\r\nSD=0\r\n", false, true, false, 30, "30", 0,
                  "RBShutdown", false},
        ValueCase{"AutoRunTrueTextIsDefault", "[CB]\r\nAutoRun=true\r\n", false, true, false, 30,
                  "30", 1, "RBShutdown", false},
        ValueCase{"ModeYesIsDefault", "[CB]\r\nRBFS=yes\r\n", false, true, false, 30, "30", 1,
                  "RBShutdown", false},
        ValueCase{"RepeatTwoIsTrue", "[CB]\r\nCBCF=2\r\n", false, true, true, 30, "30", 1,
                  "RBShutdown", false},
        ValueCase{"WarnMinusOneIsTrue", "[CB]\r\nWarn=-1\r\n", false, true, false, 30, "30", 1,
                  "RBShutdown", true},
        ValueCase{"CaseInsensitiveNames", "[cb]\r\nautorun=1\r\n[SET]\r\nsd=3\r\n", true, true,
                  false, 30, "30", 3, "RBRestart", false},
        ValueCase{"EverythingSetCountdown",
                  "[CB]\r\nAutoRun=1\r\nRBFS=0\r\nCBCF=1\r\nWarn=1\r\n"
                  "[Set]\r\nRQ=2027/1/2\r\nSJ=8:05:09\r\nFZ=1234\r\nSD=4\r\n",
                  true, false, true, 1234, "1,234", 4, "RBForce", true},
        ValueCase{"EverythingSetDateMode",
                  "[CB]\r\nAutoRun=1\r\nRBFS=1\r\nCBCF=1\r\nWarn=1\r\n"
                  "[Set]\r\nRQ=2026/12/15\r\nSJ=9:00:00\r\nFZ=15\r\nSD=2\r\n",
                  true, true, true, 15, "15", 2, "RBLogoff", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Each of the eight keys holds a value other than its default, so the load has to change each
// control, and a change handler that did not hold back would show up as a write or a log entry.
// The date lies in the future, so no repair adds a write of its own.
TEST(LoadSettingsTest, NoHandlerWritesWhileLoadingWhateverTheSettings) {
  const std::string ini =
      "[CB]\r\nAutoRun=1\r\nRBFS=0\r\nCBCF=1\r\nWarn=1\r\n"
      "[Set]\r\nRQ=2027/1/2\r\nSJ=8:05:09\r\nFZ=20000\r\nSD=6\r\n";
  auto h = StartWith(ini);
  EXPECT_EQ(h->files.write_attempts(), 0);
  // The whole text is compared, so reordering or reformatting the file would fail here even if the
  // values were the same.
  EXPECT_EQ(h->Ini(), ini);
  EXPECT_THAT(h->startup.log, IsEmpty());
  EXPECT_THAT(h->dialogs.log, IsEmpty());
  // Fields the handlers would have set from their controls keep what was read.
  EXPECT_EQ(h->form->settings.date_text, "2027/1/2");
  EXPECT_EQ(h->form->settings.time_text, "8:05:09");
  EXPECT_EQ(h->form->settings.minutes, 20000);
  EXPECT_EQ(h->form->settings.action, ActionKind::kHibernate);
}

// ---- SaveSetting ----

struct SelectorCase {
  SettingKey selector;
  const char* section;
  const char* key;
  const char* value;
};

class SaveSettingTest : public ::testing::TestWithParam<SelectorCase> {};

// All fields are given values before one key is saved, and the file does not exist beforehand. A
// save that wrote any other field as well would therefore leave extra lines in the file.
TEST_P(SaveSettingTest, WritesExactlyTheKeyOfTheSelector) {
  const SelectorCase& c = GetParam();
  auto h = StartWith("");
  MainForm& f = *h->form;
  f.settings.start_at_logon = true;
  f.settings.date_mode = false;
  f.settings.repeat_daily = true;
  f.settings.date_text = "2027/1/2";
  f.settings.time_text = "8:05:09";
  // Saving applies no range: -12 minutes and action 9 are written as they stand, just as the load
  // takes such numbers unchanged.
  f.settings.minutes = -12;
  f.settings.action = ActionKind(9);
  f.settings.warn = true;
  f.settings.command = "/opt/backup tool/run";
  f.settings.command_args = "--to \"D:\\my files\" -v";
  f.SaveSetting(c.selector);
  EXPECT_EQ(Stored(*h, c.section, c.key), c.value);
  // The complete file is one section header and one line, for example "[CB]", then "Warn=1", each
  // ended by CR LF.
  EXPECT_EQ(h->Ini(), std::string("[") + c.section + "]\r\n" + c.key + "=" + c.value + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Selectors, SaveSettingTest,
    ::testing::Values(SelectorCase{SettingKey::kStartAtLogon, "CB", "AutoRun", "1"},
                      SelectorCase{SettingKey::kDateMode, "CB", "RBFS", "0"},
                      SelectorCase{SettingKey::kRepeatDaily, "CB", "CBCF", "1"},
                      SelectorCase{SettingKey::kDate, "Set", "RQ", "2027/1/2"},
                      SelectorCase{SettingKey::kTime, "Set", "SJ", "8:05:09"},
                      SelectorCase{SettingKey::kMinutes, "Set", "FZ", "-12"},
                      SelectorCase{SettingKey::kAction, "Set", "SD", "9"},
                      SelectorCase{SettingKey::kWarn, "CB", "Warn", "1"},
                      SelectorCase{SettingKey::kCommand, "Set", "Command", "/opt/backup tool/run"},
                      SelectorCase{SettingKey::kCommandArgs, "Set", "CommandArgs",
                                   "--to \"D:\\my files\" -v"}));

// The comment line, the order of the keys and the sections must survive three saves. Warn still
// holds the loaded value, so saving it must leave its line reading 0 and must not add a second
// one.
TEST(SaveSettingFileTest, ReplacesInPlaceAndKeepsTheRest) {
  auto h = StartWith("; mine\r\n[CB]\r\nWarn=0\r\nRBFS=1\r\n[Set]\r\nFZ=30\r\n");
  h->form->settings.date_mode = false;
  h->form->settings.minutes = 5;
  h->form->SaveSetting(SettingKey::kDateMode);
  h->form->SaveSetting(SettingKey::kMinutes);
  h->form->SaveSetting(SettingKey::kWarn);
  EXPECT_EQ(h->Ini(), "; mine\r\n[CB]\r\nWarn=0\r\nRBFS=0\r\n[Set]\r\nFZ=5\r\n");
}

// ---- a stored date or time that does not convert ----

struct UnreadableCase {
  const char* name;
  const char* ini;
  // The dialog entries in the order they must appear; each unreadable value is reported once,
  // although the load may use it in more than one place.
  std::vector<std::string> errors;
  const char* shut_date;
  const char* shut_time;
};

class UnreadableDateTimeTest : public ::testing::TestWithParam<UnreadableCase> {};

// An unreadable text is reported, replaced like a missing one and, unlike a missing one, also
// written back. The rest of the body then proves that the load, the words, the addresses and the
// captions were all completed in spite of the error.
TEST_P(UnreadableDateTimeTest, ShownOnceThenRepairedAndTheStartGoesOn) {
  const UnreadableCase& c = GetParam();
  auto h = StartWith(c.ini);
  MainForm& f = *h->form;
  EXPECT_EQ(h->dialogs.log, c.errors);

  // Treated as missing, and the repair is stored.
  EXPECT_EQ(f.settings.date_text, c.shut_date);
  EXPECT_EQ(f.settings.time_text, c.shut_time);
  EXPECT_EQ(Stored(*h, "Set", "RQ"), c.shut_date);
  EXPECT_EQ(Stored(*h, "Set", "SJ"), c.shut_time);

  // The load and the start-up went on to their end.
  EXPECT_FALSE(f.Loading());
  EXPECT_EQ(f.settings.minutes, 45);
  EXPECT_EQ(f.minutes_edit.Text(), "45");
  EXPECT_TRUE(f.restart_button.Checked());
  EXPECT_TRUE(f.warn_box.Checked());
  EXPECT_EQ(f.Texts().TimeToText(f.time_picker.Value()), c.shut_time);
  // The words, the addresses and the captions are further results of the start. They are compared
  // with literal texts so that a start cut short by the error would be noticed.
  EXPECT_STREQ(f.Words()[Text::kIdle], "无定时任务");
  EXPECT_STREQ(f.Words()[Text::kTrayTitle], "NivoKestrune (定时关机)");
  EXPECT_STREQ(f.Words()[FindAction(ActionKind::kHibernate)->name], "休眠");
  EXPECT_FALSE(f.home_url.empty());
  EXPECT_EQ(f.update_url, f.home_url + "/kestrune.html");
  EXPECT_EQ(f.state_pane.Caption(), "无定时任务");
  EXPECT_EQ(f.window.Caption(), "NivoKestrune V3.2(定时关机)");

  // Option changes are saved again.
  f.window.Show();
  h->dialogs.log.clear();
  // The file held SD=3 after the start, so the 2 can only come from this click, which shows that
  // handlers store changes again once the load is over.
  f.log_off_button.UserClick();
  EXPECT_EQ(Stored(*h, "Set", "SD"), "2");

  // The next start is clean.
  Harness next;
  // A second harness gets the file the first one left behind. Its clock reads the same moment, so
  // the repaired date and time must be accepted without a new message or a new repair.
  next.PutIni(h->Ini());
  next.Start();
  EXPECT_THAT(next.dialogs.log, IsEmpty());
  EXPECT_EQ(next.form->settings.date_text, c.shut_date);
  EXPECT_EQ(next.form->settings.time_text, c.shut_time);
}

// A key that is present but empty counts as unreadable, not as missing, so it is reported too. The
// date is handled before the time, which fixes the order of the two messages in Both. An
// unreadable time becomes the current time even when the date is days ahead, as in TimeFutureDate.
// In TimeCountdown the date is today, but countdown mode skips the comparison, so the error arises
// only at the picker.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableDateTimeTest,
    ::testing::Values(
        UnreadableCase{
            "DateOfAnotherLocale",
            "[CB]\r\nWarn=1\r\n[Set]\r\nRQ=15.12.2026\r\nSJ=11:00:00\r\nFZ=45\r\nSD=3\r\n",
            {"error: '15.12.2026' is not a valid date."},
            "2026/12/15",
            "11:00:00"},
        UnreadableCase{"DateEmpty",
                       "[CB]\r\nWarn=1\r\n[Set]\r\nRQ=\r\nSJ=11:00:00\r\nFZ=45\r\nSD=3\r\n",
                       {"error: '' is not a valid date."},
                       "2026/12/15",
                       "11:00:00"},
        // Counted as today, so an earlier stored time is then repaired as well.
        UnreadableCase{
            "DateUnreadableTimeEarlier",
            "[CB]\r\nWarn=1\r\n[Set]\r\nRQ=12/15/2026\r\nSJ=9:00:00\r\nFZ=45\r\nSD=3\r\n",
            {"error: '12/15/2026' is not a valid date."},
            "2026/12/15",
            "10:00:00"},
        // Raised where the time is compared (today, date mode) ...
        UnreadableCase{"TimeComparedToday",
                       "[CB]\r\nWarn=1\r\n[Set]\r\nRQ=2026/12/15\r\nSJ=10h30\r\nFZ=45\r\nSD=3\r\n",
                       {"error: '10h30' is not a valid time."},
                       "2026/12/15",
                       "10:00:00"},
        // ... or where it is put into the picker.
        UnreadableCase{"TimeFutureDate",
                       "[CB]\r\nWarn=1\r\n[Set]\r\nRQ=2026/12/20\r\nSJ=\r\nFZ=45\r\nSD=3\r\n",
                       {"error: '' is not a valid time."},
                       "2026/12/20",
                       "10:00:00"},
        UnreadableCase{"TimeCountdown",
                       "[CB]\r\nWarn=1\r\nRBFS=0\r\n[Set]\r\nRQ=2026/12/15\r\nSJ=10:00 PM\r\n"
                       "FZ=45\r\nSD=3\r\n",
                       {"error: '10:00 PM' is not a valid time."},
                       "2026/12/15",
                       "10:00:00"},
        UnreadableCase{"Both",
                       "[CB]\r\nWarn=1\r\n[Set]\r\nRQ=x\r\nSJ=y\r\nFZ=45\r\nSD=3\r\n",
                       {"error: 'x' is not a valid date.", "error: 'y' is not a valid time."},
                       "2026/12/15",
                       "10:00:00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadSettingsTest, TwelveHourLocaleRepairsInItsOwnForm) {
  Harness h;
  // The locale must be set before Start, because the load both parses the stored texts and formats
  // the repaired ones with it.
  h.locale = UsStyleFormats();
  h.PutIni("[Set]\r\nRQ=12/14/2026\r\nSJ=9:59:59 AM\r\n");
  h.Start();
  EXPECT_THAT(h.dialogs.log, IsEmpty());
  EXPECT_EQ(Stored(h, "Set", "RQ"), "12/15/2026");
  EXPECT_EQ(Stored(h, "Set", "SJ"), "10:00:00 AM");
}

// Both stored values name a moment still ahead, so they would be kept if they could be read. They
// are replaced by the current date and time only because this locale cannot parse them.
TEST(LoadSettingsTest, TextsOfAnotherLocaleAreReportedAndReplaced) {
  Harness h;
  h.locale = UsStyleFormats();
  h.PutIni("[Set]\r\nRQ=2026/12/16\r\nSJ=22:30:00\r\n");
  h.Start();
  EXPECT_THAT(h.dialogs.log, ElementsAre("error: '2026/12/16' is not a valid date.",
                                         "error: '22:30:00' is not a valid time."));
  EXPECT_EQ(Stored(h, "Set", "RQ"), "12/15/2026");
  EXPECT_EQ(Stored(h, "Set", "SJ"), "10:00:00 AM");
  EXPECT_FALSE(h.form->Loading());
}

// ---- a settings file that cannot be written ----

TEST(LoadSettingsTest, RefusedRepairIsShownOnceAndTheStartGoesOn) {
  Harness h;
  // The date and the time are both in the past, so two values need repair, yet just one message is
  // expected. The fields still take the repaired values while the file keeps the old ones. SD=5
  // lets the suspend button show that the load went on.
  const std::string ini = "[Set]\r\nRQ=2026/12/14\r\nSJ=9:00:00\r\nSD=5\r\n";
  h.PutIni(ini);
  // Turned on before Start, so that the load's own repair is what meets the failing store.
  h.files.set_fail_writes(true);
  h.Start();
  EXPECT_THAT(h.dialogs.log,
              ElementsAre("error: Unable to write to C:\\Program Files\\Kestrune\\Kestrune.ini."));
  EXPECT_EQ(h.Ini(), ini);
  EXPECT_EQ(h.form->settings.date_text, "2026/12/15");
  EXPECT_EQ(h.form->settings.time_text, "10:00:00");
  EXPECT_TRUE(h.form->suspend_button.Checked());
  EXPECT_FALSE(h.form->Loading());
  EXPECT_EQ(h.form->window.Caption(), "NivoKestrune V3.2(定时关机)");
}

// Failing writes are switched on only after the start, and the text stores no date or time to
// repair, so each message in the log belongs to one of the option changes below.
TEST(ReadOnlySettingsTest, EveryOptionChangeShowsTheWriteErrorAndKeepsTheNewValue) {
  const std::string ini = "[CB]\r\nWarn=0\r\n[Set]\r\nFZ=30\r\nSD=1\r\n";
  const std::string error = "error: Unable to write to C:\\Program Files\\Kestrune\\Kestrune.ini.";
  Harness h;
  h.PutIni(ini);
  h.Start();
  h.form->window.Show();
  h.files.set_fail_writes(true);
  MainForm& f = *h.form;

  // A refused write must end as a dialog entry, not as an exception that leaves the test, and the
  // new value must stay in both the field and the control.
  f.Dispatch([&] { f.warn_box.UserToggle(); });
  EXPECT_TRUE(f.settings.warn);
  EXPECT_TRUE(f.warn_box.Checked());

  f.Dispatch([&] { f.hibernate_button.UserClick(); });
  EXPECT_EQ(f.settings.action, ActionKind::kHibernate);
  EXPECT_TRUE(f.hibernate_button.Checked());

  f.Dispatch([&] { f.countdown_mode_button.UserClick(); });
  EXPECT_FALSE(f.settings.date_mode);
  EXPECT_EQ(TimingLook(f), kCountdownLook);

  f.Dispatch([&] { f.minutes_edit.UserSetText("45"); });
  EXPECT_EQ(f.settings.minutes, 45);

  // Four changes give four messages. Choosing the countdown button also clears the date button,
  // yet the mode is reported just once.
  EXPECT_THAT(h.dialogs.log, ElementsAre(error, error, error, error));
  EXPECT_EQ(h.Ini(), ini);

  // Once the file is writable again the next change of a key stores it.
  h.files.set_fail_writes(false);
  // Warn is still true in memory while the file says 0. The first toggle makes it false and the
  // second true again, so the file must end with 1. A single toggle would store 0, which could not
  // be told from the old line.
  f.Dispatch([&] { f.warn_box.UserToggle(); });
  f.Dispatch([&] { f.warn_box.UserToggle(); });
  EXPECT_EQ(Stored(h, "CB", "Warn"), "1");
}

// Snooze and Notify have no control: they are read at start-up, shown in the
// warning's postpone caption, and never written, whatever else is saved.
TEST(SettingsBindingTest, SnoozeAndNotifyAreReadButNeverWritten) {
  // The lines end in a bare LF here, which the reader must accept as well as CR LF.
  auto h = StartWith("[Set]\nSnooze=45\nNotify=0\n");
  EXPECT_EQ(h->form->alert_settings.snooze_minutes, 45);
  // Zero is a valid number of notify minutes and must not be taken for a missing key, whose
  // default is 5.
  EXPECT_EQ(h->form->alert_settings.notify_minutes, 0);
  EXPECT_EQ(h->warn->postpone_button.Caption(), "推迟45分钟");

  auto fresh = StartWith("");
  fresh->form->window.Show();
  // Two ordinary options are changed so that a file really gets written. Without that, Snooze and
  // Notify would be absent simply because there was no file.
  fresh->form->Dispatch([&] { fresh->form->warn_box.UserToggle(); });
  fresh->form->Dispatch([&] { fresh->form->minutes_edit.SetIntValue(12); });
  EXPECT_EQ(fresh->warn->postpone_button.Caption(), "推迟10分钟");
  EXPECT_EQ(Stored(*fresh, "Set", "Snooze"), kMissing);
  EXPECT_EQ(Stored(*fresh, "Set", "Notify"), kMissing);
  EXPECT_EQ(Stored(*fresh, "CB", "Warn"), "1") << "the other keys save as before";
}

}  // namespace
}  // namespace kestrune
