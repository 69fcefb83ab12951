/*
 * Drives the main window through simulated clicks, toggles and typing, and checks what the option
 * handlers do to the settings, the look and the settings file. The table cases share one body in
 * OptionHandlerTest: it writes the case's file, starts the program, runs the case's steps, then
 * compares the timing look, the file's entries, the number of writes and the dialog log. The
 * suites of cases differ in the controls they touch. Plain tests cover what that body cannot
 * express, such as what a file shows at start, refusals on Start, and a scripted program chooser.
 * The file must be in place before the start, and the write count is checked to be zero before the
 * steps run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/action_table.h"
#include "core/program/file_picker.h"
#include "tests/support/harness.h"
#include "tests/support/window_looks.h"

// Each case starts the program on a settings file, does what a user does in the
// main window, and compares the timing look and every line of the file.
namespace kestrune {
namespace {

using Steps = std::function<void(MainForm&)>;

// The file's keys in file order, as "Section/Key=value".
std::vector<std::string> Entries(const std::string& ini) {
  // Walks the text line by line and remembers the latest section header. "[CB]\r\nRBFS=1\r\n"
  // gives the single entry "CB/RBFS=1". A key ahead of any header would come out with an empty
  // section, as "/Key=value".
  std::vector<std::string> entries;
  std::string section;
  std::size_t pos = 0;
  while (pos < ini.size()) {
    std::size_t end = ini.find('\n', pos);
    // A last line without a newline still counts: end becomes the size, so pos lands one past it
    // and the loop stops after that line.
    if (end == std::string::npos) end = ini.size();
    std::string line = ini.substr(pos, end - pos);
    // Both line endings occur, CRLF in this file's texts and plain LF elsewhere, so the carriage
    // return is dropped before comparing.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') {
      // For "[CB]" the bracket is found at 3, so two characters are taken from position 1, giving
      // "CB".
      section = line.substr(1, line.find(']') - 1);
    } else if (!line.empty()) {
      // The line is kept as it stands, without parsing the value. A key written twice therefore
      // shows up as two entries and fails the comparison, as does a changed order.
      entries.push_back(section + "/" + line);
    }
    pos = end + 1;
  }
  return entries;
}

// One row of a table: a starting file, what the user does, and the state expected afterwards. The
// fields are filled by position, so a new field in the middle would shift the rows of every suite.
struct HandlerCase {
  // Becomes the last part of the test's name, so it must be unique within its suite and hold only
  // letters, digits and underscores, as GoogleTest requires.
  const char* name;
  const char* ini;  // before the start
  // Gets only the form, not the harness. Steps can thus check settings and controls midway, while
  // the file and the write count are left to the shared body.
  Steps steps;
  const char* look;
  std::vector<std::string> entries;  // the file afterwards
  // Counts write attempts, not changed keys. A step that changes a key and then changes it back
  // still adds two.
  int writes;
};

class OptionHandlerTest : public ::testing::TestWithParam<HandlerCase> {};

// The expectations after the steps do not stop the test, so a failing case reports the look, the
// entries, the writes and the dialogs together.
TEST_P(OptionHandlerTest, ChangesLookAndSavesTheKey) {
  const HandlerCase& c = GetParam();
  Harness h;
  // Must come before Start, because the settings are read there.
  h.PutIni(c.ini);
  h.Start();
  h.form->window.Show();
  // An assertion, because the final count is only meaningful if loading and showing the window
  // wrote nothing. Otherwise c.writes would mix start-up writes with those of the steps.
  ASSERT_EQ(h.files.write_attempts(), 0);
  c.steps(*h.form);
  EXPECT_EQ(TimingLook(*h.form), c.look);
  EXPECT_EQ(Entries(h.Ini()), c.entries);
  EXPECT_EQ(h.files.write_attempts(), c.writes);
  // No step in these tables may raise a message. Cases that expect a dialog need a test of their
  // own.
  EXPECT_THAT(h.dialogs.log, ::testing::IsEmpty());
}

// The starting files for the timing cases. RBFS chooses between a date (1) and a countdown (0),
// and CBCF=1 makes the date repeat.
constexpr const char* kDateMode = "[CB]\r\nRBFS=1\r\n";
constexpr const char* kDateRepeat = "[CB]\r\nRBFS=1\r\nCBCF=1\r\n";
constexpr const char* kCountdown = "[CB]\r\nRBFS=0\r\n";

// Kept as plain functions because they serve both as the whole steps of a case and as parts of
// longer ones.
void ClickRBDe(MainForm& f) {
  f.countdown_mode_button.UserClick();
}
void ClickRBDateTime(MainForm& f) {
  f.date_mode_button.UserClick();
}
void ToggleRepeat(MainForm& f) {
  f.repeat_box.UserToggle();
}

// A click that changes the choice costs one write, and a click on the button already checked costs
// none. The "Again" cases guard the second half: their file stays as it was with 0 writes.
INSTANTIATE_TEST_SUITE_P(
    Timing, OptionHandlerTest,
    ::testing::Values(
        HandlerCase{"ClickRBDe", kDateMode, ClickRBDe, kCountdownLook, {"CB/RBFS=0"}, 1},
        HandlerCase{"BackToDateRepeatOff",
                    kDateMode,
                    [](MainForm& f) {
                      // Writes RBFS=0, then RBFS=1. The file ends as it began, so only the count
                      // of 2 shows that both clicks were saved.
                      ClickRBDe(f);
                      ClickRBDateTime(f);
                    },
                    kDateLook,
                    {"CB/RBFS=1"},
                    2},
        HandlerCase{"BackToDateRepeatOn",
                    kDateRepeat,
                    [](MainForm& f) {
                      // Repeat stays set while the countdown is chosen: CBCF=1 is never rewritten,
                      // and the repeat look returns with the date choice.
                      ClickRBDe(f);
                      ClickRBDateTime(f);
                    },
                    kRepeatLook,
                    {"CB/RBFS=1", "CB/CBCF=1"},
                    2},
        HandlerCase{"CountdownToDate", kCountdown, ClickRBDateTime, kDateLook, {"CB/RBFS=1"}, 1},
        HandlerCase{
            "CheckedDateButtonAgain", kDateMode, ClickRBDateTime, kDateLook, {"CB/RBFS=1"}, 0},
        HandlerCase{
            "CheckedCountdownButtonAgain", kCountdown, ClickRBDe, kCountdownLook, {"CB/RBFS=0"}, 0},
        HandlerCase{"RepeatOnInDateMode",
                    kDateMode,
                    ToggleRepeat,
                    kRepeatLook,
                    {"CB/RBFS=1", "CB/CBCF=1"},
                    1},
        HandlerCase{"RepeatOffInDateMode",
                    kDateRepeat,
                    ToggleRepeat,
                    kDateLook,
                    {"CB/RBFS=1", "CB/CBCF=0"},
                    1},
        HandlerCase{"RepeatOnInCountdownMode",
                    kCountdown,
                    [](MainForm& f) {
                      ToggleRepeat(f);
                      // Checked here because the countdown look is the same with repeat on or off.
                      // Together with CBCF=1 in the file it shows that the toggle is stored even
                      // where the look has no place for it.
                      EXPECT_TRUE(f.settings.repeat_daily);
                    },
                    kCountdownLook,
                    {"CB/RBFS=0", "CB/CBCF=1"},
                    1},
        HandlerCase{"RepeatOnThenBackToDate",
                    kCountdown,
                    [](MainForm& f) {
                      // The order is the point: repeat is turned on while the look cannot show it,
                      // and must be honoured once the date is chosen. One write for CBCF, one for
                      // RBFS.
                      ToggleRepeat(f);
                      ClickRBDateTime(f);
                    },
                    kRepeatLook,
                    {"CB/RBFS=1", "CB/CBCF=1"},
                    2}),
    [](const auto& info) { return std::string(info.param.name); });

// Most of these cases start from an empty file, which gives the date look and, after one change, a
// file holding just that key. The action is saved as a number under SD, for example 5 for suspend
// and 6 for hibernate.
INSTANTIATE_TEST_SUITE_P(
    Action, OptionHandlerTest,
    ::testing::Values(HandlerCase{"Standby",
                                  "",
                                  [](MainForm& f) { f.suspend_button.UserClick(); },
                                  kDateLook,
                                  {"Set/SD=5"},
                                  1},
                      HandlerCase{"Hibernate",
                                  "",
                                  [](MainForm& f) { f.hibernate_button.UserClick(); },
                                  kDateLook,
                                  {"Set/SD=6"},
                                  1},
                      HandlerCase{"EveryButtonInTurn",
                                  "",
                                  [](MainForm& f) {
                                    // Goes through the action table rather than a list of buttons,
                                    // so an action added there is covered as well. The expected
                                    // number of writes depends on the table and has to be adjusted
                                    // with it.
                                    for (const ActionEntry& action : ActionTable()) {
                                      RadioButton& button = *f.ActionButton(action.kind);
                                      button.UserClick();
                                      // Compared after each click, since the file at the end only
                                      // shows the last one. The button's name in the message tells
                                      // which action failed.
                                      EXPECT_EQ(f.settings.action, action.kind) << button.Name();
                                    }
                                    // Ends on a fixed action, so that the expected entry is SD=1
                                    // wherever the table ends.
                                    f.shut_down_button.UserClick();
                                  },
                                  kDateLook,
                                  {"Set/SD=1"},
                                  8},
                      HandlerCase{"CheckedActionAgain",
                                  "[Set]\r\nSD=3\r\n",
                                  [](MainForm& f) { f.restart_button.UserClick(); },
                                  kDateLook,
                                  {"Set/SD=3"},
                                  0},
                      HandlerCase{"Warn",
                                  "",
                                  [](MainForm& f) {
                                    f.warn_box.UserToggle();
                                    // The empty file starts with the warning off, so one toggle
                                    // turns it on.
                                    EXPECT_TRUE(f.settings.warn);
                                  },
                                  kDateLook,
                                  {"CB/Warn=1"},
                                  1}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Pickers, OptionHandlerTest,
    ::testing::Values(
        // Only the date of the date picker is stored, only the time of the time picker.
        HandlerCase{"DatePicker",
                    "",
                    [](MainForm& f) {
                      // The last millisecond of the day: any rounding up of the time part would
                      // store 5 March instead of 4 March. The text has no leading zeros in month
                      // or day.
                      f.date_picker.UserSetValue(EncodeDateTime(2027, 3, 4, 23, 59, 59, 999));
                      EXPECT_EQ(f.settings.date_text, "2027/3/4");
                    },
                    kDateLook,
                    {"Set/RQ=2027/3/4"},
                    1},
        HandlerCase{"DatePickerEveryReportedChange",
                    "",
                    [](MainForm& f) {
                      // Two changes in a row are not merged. Each reported value is saved at once,
                      // so there are 2 writes and the later date remains.
                      f.date_picker.UserSetValue(EncodeDate(2027, 1, 1));
                      f.date_picker.UserSetValue(EncodeDate(2027, 1, 2));
                    },
                    kDateLook,
                    {"Set/RQ=2027/1/2"},
                    2},
        HandlerCase{"TimePicker",
                    "",
                    [](MainForm& f) {
                      // The date part, 31 May 2010, must leave no trace. The 600 milliseconds are
                      // cut off, not rounded, so the result is 7:08:09 and not 7:08:10. The hour
                      // has no leading zero, minutes and seconds do.
                      f.time_picker.UserSetValue(EncodeDateTime(2010, 5, 31, 7, 8, 9, 600));
                      EXPECT_EQ(f.settings.time_text, "7:08:09");
                    },
                    kDateLook,
                    {"Set/SJ=7:08:09"},
                    1}),
    [](const auto& info) { return std::string(info.param.name); });

void ToggleDay(MainForm& f, std::chrono::weekday day) {
  f.DayToggle(day).UserToggle();
}

// The set is a sum of bits: Monday 1, Tuesday 2, Wednesday 4, Thursday 8, Friday 16, Saturday 32,
// Sunday 64. All seven make 127, which is also what a file without the Days key stands for.
INSTANTIATE_TEST_SUITE_P(
    Days, OptionHandlerTest,
    ::testing::Values(
        // Each turn stores the whole set, Monday as 1.
        HandlerCase{"WednesdayOff",
                    kDateRepeat,
                    [](MainForm& f) {
                      ToggleDay(f, std::chrono::Wednesday);
                      // Wednesday is the bit 4, so taking it from the full set leaves 123.
                      EXPECT_EQ(f.settings.days, 127 - 4);
                    },
                    kRepeatLook,
                    {"CB/RBFS=1", "CB/CBCF=1", "Set/Days=123"},
                    1},
        HandlerCase{"WeekendOffThenSundayOn",
                    kDateRepeat,
                    [](MainForm& f) {
                      // The stored set goes from 127 to 95 without Saturday, to 31 without Sunday,
                      // and back to 95. Each toggle is its own write, hence 3.
                      ToggleDay(f, std::chrono::Saturday);
                      ToggleDay(f, std::chrono::Sunday);
                      ToggleDay(f, std::chrono::Sunday);
                    },
                    kRepeatLook,
                    {"CB/RBFS=1", "CB/CBCF=1", "Set/Days=95"},
                    3},
        // The toggles stand only in the date picker's place of a repeated moment.
        HandlerCase{"CountdownHidesThem",
                    kDateRepeat,
                    ClickRBDe,
                    kCountdownLook,
                    {"CB/RBFS=0", "CB/CBCF=1"},
                    1},
        HandlerCase{"RepeatOnInCountdownThenDate",
                    kCountdown,
                    [](MainForm& f) {
                      ToggleRepeat(f);
                      // The look is read between the two steps, because the one compared at the
                      // end belongs to the date choice and could not show toggles appearing too
                      // early.
                      EXPECT_EQ(TimingLook(f), kCountdownLook);
                      ClickRBDateTime(f);
                    },
                    kRepeatLook,
                    {"CB/RBFS=1", "CB/CBCF=1"},
                    2}),
    [](const auto& info) { return std::string(info.param.name); });

std::string CheckedDays(const MainForm& f) {
  // Gives one character per day in the form's week order, Monday first, so "1111100" means Monday
  // to Friday are checked.
  std::string days;
  for (std::chrono::weekday day : f.DaysInWeekOrder())
    days += f.DayToggle(day).Checked() ? '1' : '0';
  return days;
}

// No Days key means every day. Days=31 is 1+2+4+8+16, Monday to Friday, and Days=65 is 1+64,
// Monday and Sunday, which pins both ends of the order.
TEST(DayToggleTest, TheFilesDaysShowAtStartAndWhatIsLeftOffIsEveryDay) {
  const struct {
    const char* ini;
    const char* checked;  // Monday first
  } cases[] = {
      {"[CB]\r\nRBFS=1\r\nCBCF=1\r\n", "1111111"},
      {"[CB]\r\nRBFS=1\r\nCBCF=1\r\n[Set]\r\nDays=31\r\n", "1111100"},
      {"[CB]\r\nRBFS=1\r\nCBCF=1\r\n[Set]\r\nDays=65\r\n", "1000001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini);
    // A fresh program for each file, so no days or writes carry over from the case before.
    Harness h;
    h.PutIni(c.ini);
    h.Start();
    EXPECT_EQ(CheckedDays(*h.form), c.checked);
    EXPECT_EQ(TimingLook(*h.form), kRepeatLook);
    EXPECT_EQ(h.files.write_attempts(), 0) << "the load stores nothing";
  }
}

// Turned by a command as by the user: the toggles show the days, the file
// gets them in one write.
TEST(DayToggleTest, DaysSetFromOutsideShowOnTheTogglesInOneWrite) {
  Harness h;
  h.PutIni(kDateRepeat);
  h.Start();
  h.form->window.Show();
  PlanChange change;
  // 0x1f is 31, Monday to Friday. Only the days are set in the change; its other fields stay as
  // they were constructed.
  change.days = WeekdaySet::FromBits(0x1f);
  h.form->ChangePlan(change);
  EXPECT_EQ(CheckedDays(*h.form), "1111100");
  // Two toggles turn here, Saturday and Sunday. If each saved by itself as it does under a user's
  // click, there would be 2 writes.
  EXPECT_EQ(h.files.write_attempts(), 1);
  EXPECT_THAT(Entries(h.Ini()), ::testing::Contains("Set/Days=31"));
}

// An empty set of days can be chosen and is kept as 0. It is only refused when Start is pressed,
// with one message and nothing armed.
TEST(DayToggleTest, StartWithEveryDayOffIsRefusedWithItsMessage) {
  Harness h;
  h.PutIni(kDateRepeat);
  h.Start();
  h.form->window.Show();
  // The file leaves every day on, so toggling each one once clears the whole set.
  for (std::chrono::weekday day : h.form->DaysInWeekOrder()) ToggleDay(*h.form, day);
  EXPECT_EQ(h.form->settings.days, 0);
  h.form->start_button.UserClick();
  EXPECT_FALSE(h.form->GetSchedule().Status().armed);
  EXPECT_THAT(h.dialogs.log, ::testing::ElementsAre("message: 没有选择星期几,请至少选择一天!"));

  // One day back on arms again.
  ToggleDay(*h.form, std::chrono::Friday);
  h.form->start_button.UserClick();
  EXPECT_TRUE(h.form->GetSchedule().Status().armed);
}

INSTANTIATE_TEST_SUITE_P(
    Command, OptionHandlerTest,
    ::testing::Values(HandlerCase{"ProgramAndArgumentsAsTyped",
                                  "[Set]\r\nSD=8\r\n",
                                  [](MainForm& f) {
                                    // Each editor saves its own key, so the two texts cost one
                                    // write each. The arguments are stored as one line, spaces
                                    // included.
                                    f.command_edit.UserSetText("/usr/bin/rsync");
                                    f.command_args_edit.UserSetText("-a /home /backup");
                                  },
                                  kDateLook,
                                  {"Set/SD=8", "Set/Command=/usr/bin/rsync",
                                   "Set/CommandArgs=-a /home /backup"},
                                  2},
                      // The row is the run-a-command action's: typing into it while another
                      // action is chosen stores nothing, picking the action opens it.
                      HandlerCase{"OnlyWithTheRunCommandAction",
                                  "",
                                  [](MainForm& f) {
                                    // This text must not reach the file: the 3 expected writes are
                                    // the click on the run-a-command action, the second typing and
                                    // the click on the lock action.
                                    f.command_edit.UserSetText("/usr/bin/true");
                                    EXPECT_FALSE(f.command_args_edit.IsOperable());
                                    f.run_command_button.UserClick();
                                    EXPECT_TRUE(f.command_args_edit.IsOperable());
                                    f.command_edit.UserSetText("/usr/bin/true");
                                    f.lock_button.UserClick();
                                    // Choosing another action closes the row but keeps the
                                    // command, so the file still has Command beside SD=7.
                                    EXPECT_FALSE(f.command_edit.IsOperable());
                                  },
                                  kDateLook,
                                  {"Set/SD=7", "Set/Command=/usr/bin/true"},
                                  3}),
    [](const auto& info) { return std::string(info.param.name); });

// Condition=1 puts the condition choice ahead of RBFS, which stays in the file. There is no
// WaitFor key, so no condition is ticked yet.
constexpr const char* kConditions = "[CB]\r\nRBFS=1\r\n[Set]\r\nCondition=1\r\n";

void ClickRBCondition(MainForm& f) {
  f.condition_mode_button.UserClick();
}

// The condition choice has a key of its own beside RBFS. Going to conditions writes just
// Condition=1, while leaving them for another timing takes two writes, one for each key.
INSTANTIATE_TEST_SUITE_P(
    Conditions, OptionHandlerTest,
    ::testing::Values(
        // The date or countdown choice stays underneath, for a later return.
        HandlerCase{"FromCountdown",
                    kCountdown,
                    ClickRBCondition,
                    kConditionLook,
                    {"CB/RBFS=0", "Set/Condition=1"},
                    1},
        HandlerCase{"BackToCountdown",
                    kConditions,
                    ClickRBDe,
                    kCountdownLook,
                    {"CB/RBFS=0", "Set/Condition=0"},
                    2},
        HandlerCase{"CheckedAgain",
                    kConditions,
                    ClickRBCondition,
                    kConditionLook,
                    {"CB/RBFS=1", "Set/Condition=1"},
                    0},
        // A file from before conditions keeps its bytes through date and countdown clicks.
        HandlerCase{"OtherChoicesWriteNoConditionKey",
                    kDateMode,
                    [](MainForm& f) {
                      // The expected entries have no Condition key. Writing Condition=0 on each
                      // click would be harmless to the look but would alter such a file.
                      ClickRBDe(f);
                      ClickRBDateTime(f);
                    },
                    kDateLook,
                    {"CB/RBFS=1"},
                    2},
        HandlerCase{"RepeatedTimeStaysUnderneath",
                    "[CB]\r\nRBFS=1\r\nCBCF=1\r\n[Set]\r\nCondition=1\r\n",
                    ClickRBDateTime,
                    kRepeatLook,
                    {"CB/RBFS=1", "CB/CBCF=1", "Set/Condition=0"},
                    2},
        // Each box stores the whole set; bits this program does not know stay.
        HandlerCase{"BoxesStoreTheirBits",
                    "[CB]\r\nRBFS=1\r\n[Set]\r\nCondition=1\r\nWaitFor=16\r\n",
                    [](MainForm& f) {
                      // Starting from 16, the away box adds 2 to make 18 and the quiet box adds 4
                      // to make 22. The playback box goes on and off again, so the set returns to
                      // 22 after 4 writes.
                      f.wait_away_box.UserToggle();
                      f.wait_quiet_box.UserToggle();
                      f.wait_playback_box.UserToggle();
                      f.wait_playback_box.UserToggle();
                      EXPECT_EQ(f.settings.wait_for, 16 | 2 | 4);
                    },
                    kConditionLook,
                    {"CB/RBFS=1", "Set/Condition=1", "Set/WaitFor=22"},
                    4},
        HandlerCase{"EditorsAsTyped",
                    kConditions,
                    [](MainForm& f) {
                      // The box comes first because its editor only takes input while it is
                      // ticked. The program box is the bit 1 and the quiet box 4, which gives
                      // WaitFor=5.
                      f.wait_program_box.UserToggle();
                      f.program_edit.UserSetText("ffmpeg");
                      f.wait_quiet_box.UserToggle();
                      EXPECT_TRUE(f.quiet_network_edit.UserSetText("50"));
                      EXPECT_TRUE(f.quiet_minutes_edit.UserSetText("0"));
                      // Typing 0 is saved as typed, and leaving the field raises it to the minimum
                      // of 1. That makes two writes for QuietMinutes and 6 in all.
                      f.quiet_minutes_edit.UserLeave();
                    },
                    kConditionLook,
                    {"CB/RBFS=1", "Set/Condition=1", "Set/WaitFor=5", "Set/Program=ffmpeg",
                     "Set/QuietNet=50", "Set/QuietMinutes=1"},
                    6}),
    [](const auto& info) { return std::string(info.param.name); });

// Which editors of the condition rows take input, in the rows' order.
std::string OperableConditionEditors(const MainForm& f) {
  // Joins the names with single spaces and gives an empty string if no editor is open. Tests can
  // then compare the whole row at once, so an editor open by mistake shows up too.
  std::string names;
  for (const Control* c : f.ConditionRow()) {
    // Boxes and labels are not editors. What remains of the row is whatever takes typed input.
    if (dynamic_cast<const CheckBox*>(c) || dynamic_cast<const Label*>(c)) continue;
    if (!c->IsOperable()) continue;
    if (!names.empty()) names += " ";
    names += c->Name();
  }
  return names;
}

TEST(ConditionRowTest, TheFilesConditionsShowAtStartWithOnlyTheirEditorsOpen) {
  Harness h;
  h.PutIni(
      "[CB]\r\nRBFS=0\r\n[Set]\r\nCondition=1\r\nWaitFor=5\r\nProgram=7z\r\n"
      "QuietMinutes=3\r\nQuietCpu=15\r\nAwayMinutes=40\r\n");
  h.Start();
  h.form->window.Show();
  MainForm& f = *h.form;
  EXPECT_TRUE(f.condition_mode_button.Checked());
  // RBFS=0 alone would check this button, but Condition=1 takes its place.
  EXPECT_FALSE(f.countdown_mode_button.Checked());
  EXPECT_EQ(TimingLook(f), kConditionLook);
  EXPECT_TRUE(f.wait_program_box.Checked());
  EXPECT_FALSE(f.wait_away_box.Checked());
  EXPECT_TRUE(f.wait_quiet_box.Checked());
  EXPECT_EQ(f.program_edit.Text(), "7z");
  // The value is loaded and shown although the away box is off. Only its editor is closed.
  EXPECT_EQ(f.away_minutes_edit.Text(), "40");
  EXPECT_EQ(f.quiet_cpu_edit.Text(), "15");
  // WaitFor=5 is 1+4, program and quiet. The quiet box opens three editors, the program box one.
  EXPECT_EQ(OperableConditionEditors(f), "EDProgram EDQuietMinutes EDQuietCpu EDQuietNet");
  EXPECT_EQ(h.files.write_attempts(), 0) << "the load stores nothing";

  // Turns one condition off and another on: the program editor closes and the away editor opens,
  // while the quiet ones stay as they are.
  f.wait_program_box.UserToggle();
  f.wait_away_box.UserToggle();
  EXPECT_EQ(OperableConditionEditors(f), "EDAwayMinutes EDQuietMinutes EDQuietCpu EDQuietNet");
}

// Start arms what the rows show, and what the sources cannot watch is refused
// with its reason before anything is armed.
TEST(ConditionRowTest, StartArmsTheConditionsShownOrSaysWhyNot) {
  Harness h;
  h.PutIni(kConditions);
  h.Start();
  h.form->window.Show();
  MainForm& f = *h.form;
  // No box is ticked, so there is nothing to wait for and Start answers with a message.
  f.start_button.UserClick();
  EXPECT_FALSE(f.GetSchedule().Status().armed);
  EXPECT_THAT(h.dialogs.log, ::testing::ElementsAre(::testing::HasSubstr("message:")));

  // Emptied so that the size check below counts just the next refusal.
  h.dialogs.log.clear();
  f.wait_program_box.UserToggle();
  f.program_edit.UserSetText("make");
  f.start_button.UserClick();
  EXPECT_FALSE(f.GetSchedule().Status().armed) << "no make runs";
  ASSERT_EQ(h.dialogs.log.size(), 1u);

  // A process of that name now exists, and the same press of Start that was refused goes through.
  h.conditions.processes.Run(42, "make");
  f.start_button.UserClick();
  EXPECT_TRUE(f.GetSchedule().Status().armed);
  EXPECT_FALSE(f.GetSchedule().Status().target) << "a condition plan has no moment";
  // The end of the watched process meets the only condition, so the action runs. The file names no
  // action, and the one that runs is the shutdown.
  h.conditions.processes.End(42);
  EXPECT_THAT(h.power.log, ::testing::ElementsAre("shutdown"));
}

TEST(ConditionRowTest, PlaybackIsNotOfferedWhereTheSessionCannotTell) {
  for (const bool can_tell : {true, false}) {
    SCOPED_TRACE(can_tell);
    Harness h;
    // Set before the start, so that the window is built with the session's answer already known.
    h.conditions.playback.can_tell = can_tell;
    h.PutIni(kConditions);
    h.Start();
    h.form->window.Show();
    EXPECT_EQ(h.form->wait_playback_box.IsOperable(), can_tell);
    // The box carries a hint exactly when it is closed, so the user can see why.
    EXPECT_EQ(h.form->wait_playback_box.Hint().empty(), can_tell);
  }
}

// Stands in for the system's chooser. It returns the prepared answer each time it is asked and
// records what it was asked with.
struct ScriptedPicker : FilePicker {
  std::optional<std::string> PickProgram(const std::string& title,
                                         const std::string& current) override {
    asked.push_back(title + "|" + current);
    return answer;
  }
  // Empty until a test sets it, which the program sees as a cancelled choice.
  std::optional<std::string> answer;
  std::vector<std::string> asked;
};

TEST(CommandRowTest, TheFilesCommandShowsAndTheChooserReplacesTheProgram) {
  // Declared before the harness, which keeps a pointer to it. Locals are destroyed in reverse
  // order, so the picker outlives the program that uses it.
  ScriptedPicker picker;
  Harness h;
  h.file_picker = &picker;
  h.PutIni("[Set]\r\nSD=8\r\nCommand=/usr/bin/backup\r\nCommandArgs=--all\r\n");
  h.Start();
  h.form->window.Show();
  EXPECT_EQ(h.form->command_edit.Text(), "/usr/bin/backup");
  EXPECT_EQ(h.form->command_args_edit.Text(), "--all");
  EXPECT_TRUE(h.form->command_browse_button.IsOperable());

  h.form->command_browse_button.UserClick();  // cancelled
  EXPECT_EQ(h.files.write_attempts(), 0);
  // The space belongs to the path. The choice must land whole in the program field, not be split
  // into a program and arguments.
  picker.answer = "/opt/tools/sync now";
  h.form->command_browse_button.UserClick();
  // Both requests carry the old path, which also shows that the cancelled one left the field
  // alone.
  EXPECT_EQ(picker.asked, (std::vector<std::string>{"选择要运行的程序|/usr/bin/backup",
                                                    "选择要运行的程序|/usr/bin/backup"}));
  EXPECT_EQ(h.form->command_edit.Text(), "/opt/tools/sync now");
  EXPECT_EQ(h.form->settings.command, "/opt/tools/sync now");
  EXPECT_EQ(h.files.write_attempts(), 1);
  EXPECT_THAT(h.dialogs.log, ::testing::IsEmpty());
}

// With no picker given to the harness, the browse button is hidden rather than left without
// effect, and the program field stays open for typing.
TEST(CommandRowTest, WithoutAChooserTheProgramIsTypedOnly) {
  Harness h;
  h.PutIni("[Set]\r\nSD=8\r\n");
  h.Start();
  h.form->window.Show();
  EXPECT_FALSE(h.form->command_browse_button.Visible());
  EXPECT_TRUE(h.form->command_edit.IsOperable());
}

// Also checks that the editor accepted the text, so a closed field fails here and not later as a
// puzzling value.
void Type(MainForm& f, const char* text) {
  EXPECT_TRUE(f.minutes_edit.UserSetText(text));
}

// Typed minutes are saved at once, even outside the range. Leaving the field brings them into 1 to
// 10000 and saves again, which is why the cases with a leave expect 2 writes.
INSTANTIATE_TEST_SUITE_P(Minutes, OptionHandlerTest,
                         ::testing::Values(HandlerCase{"TypeZero",
                                                       kCountdown,
                                                       [](MainForm& f) {
                                                         Type(f, "0");
                                                         // Zero has to stand while the user is still typing;
                                                         // only leaving the field corrects it.
                                                         EXPECT_EQ(f.settings.minutes, 0);
                                                       },
                                                       kCountdownLook,
                                                       {"CB/RBFS=0", "Set/FZ=0"},
                                                       1},
                                           HandlerCase{"TypeZeroAndLeave",
                                                       kCountdown,
                                                       [](MainForm& f) {
                                                         Type(f, "0");
                                                         f.minutes_edit.UserLeave();
                                                         EXPECT_EQ(f.settings.minutes, 1);
                                                       },
                                                       kCountdownLook,
                                                       {"CB/RBFS=0", "Set/FZ=1"},
                                                       2},
                                           HandlerCase{"TypeTooManyAndLeave",
                                                       kCountdown,
                                                       [](MainForm& f) {
                                                         Type(f, "12345");
                                                         f.minutes_edit.UserLeave();
                                                         EXPECT_EQ(f.settings.minutes, 10000);
                                                         // The field shows a thousands separator, while the
                                                         // file gets the plain number 10000.
                                                         EXPECT_EQ(f.minutes_edit.Text(), "10,000");
                                                       },
                                                       kCountdownLook,
                                                       {"CB/RBFS=0", "Set/FZ=10000"},
                                                       2},
                                           HandlerCase{"Clear",
                                                       kCountdown,
                                                       [](MainForm& f) {
                                                         Type(f, "");
                                                         // An emptied field becomes 1 without waiting for the
                                                         // user to leave it. The 2 expected writes both come
                                                         // from this one step.
                                                         EXPECT_EQ(f.settings.minutes, 1);
                                                         EXPECT_EQ(f.minutes_edit.Text(), "1");
                                                       },
                                                       kCountdownLook,
                                                       {"CB/RBFS=0", "Set/FZ=1"},
                                                       2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Values set by the program after the start run the same handlers as a user's and are saved. There
// is no file at first, so the entries stand in the order they were written: Set comes first, and
// both CB keys are gathered under their section.
TEST(OptionHandlerLoadingTest, HandlersRaisedByTheProgramSaveOnceLoadingIsOver) {
  Harness h;
  h.Start();
  h.form->minutes_edit.SetIntValue(45);
  h.form->warn_box.SetChecked(true);
  h.form->countdown_mode_button.SetChecked(true);
  EXPECT_EQ(Entries(h.Ini()), (std::vector<std::string>{"Set/FZ=45", "CB/Warn=1", "CB/RBFS=0"}));
}

}  // namespace
}  // namespace kestrune
