/*
 * Drives a program built on fakes through ProgramCommands and checks what each command leaves
 * behind. The first table runs a command on one program and the matching user input on a second
 * one started from the same settings, then compares both as one string made by State. The second
 * table checks that refusals come back as reply text. The remaining tests cover status records,
 * stored actions and weekdays, change notices and failed saves. Settings, and the clock where a
 * test moves it, have to be in place before Harness::Start, because start-up works from them.
 */
#include "core/program/program_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/core/schedule/scenario_steps.h"
#include "tests/support/window_looks.h"

// Each command, carried out on a program whose window sits in the tray, must
// leave the same schedule, status bar, tray hint and settings file as the
// user's clicks and typing in the shown window.
namespace kestrune {
namespace {

using namespace scenario;

// Settings text and zone offset go in before Start, so start-up already sees them. The commands
// pointer refers to an object reached through this h, so it must not be used after h is gone.
struct Program {
  explicit Program(const std::string& ini) {
    h.PutIni(ini);
    // Differs from the 0 that the fake clock reports, so a status test can tell a moment's offset
    // (60) from a countdown's (0).
    h.offset.minutes = 60;
    h.Start();
    commands = &h.program->Commands();
  }
  Harness h;
  ProgramCommands* commands = nullptr;
};

// The separator depends on the text gathered so far, not on the position: {"a", "b"} gives "a /
// b", while {"", "a"} gives just "a".
std::string Joined(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += (joined.empty() ? "" : " / ") + line;
  return joined;
}

// What the user sees and what the file holds afterwards.
std::string State(Harness& h) {
  const ScheduleStatus s = h.form->GetSchedule().Status();
  // A missing target is written as time 0, so a schedule without one can still be compared. Flags
  // add a word only when set, and the action appears as its enum number.
  return std::string(s.armed ? "armed " : "idle ") + std::to_string(Ms(s.target.value_or(0))) +
         " " + std::to_string(static_cast<int>(s.action)) + (s.warn ? " warn" : "") +
         (s.repeat_daily ? " repeat" : "") + " | " + h.form->state_pane.Caption() + " | " +
         h.form->target_pane.Caption() + " | " + Joined(h.form->tray.HintLines()) + " | " +
         TimingLook(*h.form) + " | " + h.Ini();
}

// Goes through the form's Dispatch, as the other input helpers here do, so the click takes the
// form's event path instead of reaching the control alone.
void Choose(Harness& h, RadioButton& button) {
  h.form->Dispatch([&button] { button.UserClick(); });
}
// The leave follows the text within one dispatch, so the editor already holds the new minutes when
// it loses the focus.
void TypeMinutes(Harness& h, const std::string& text) {
  h.form->Dispatch([&] {
    h.form->minutes_edit.UserSetText(text);
    h.form->minutes_edit.UserLeave();
  });
}
void PickDate(Harness& h, int day) {
  h.form->Dispatch(
      [&] { h.form->date_picker.UserSetValue(EncodeDateTime(2026, 12, day, 0, 0, 0)); });
}
// Keeps the date part the picker already holds and replaces only the time, with seconds at 0.
void PickTime(Harness& h, int hour, int minute) {
  h.form->Dispatch([&] {
    h.form->time_picker.UserSetValue(
        CombineDateAndTime(h.form->time_picker.Value(), EncodeTime(hour, minute, 0)));
  });
}

// Starts in date mode with 12:00 on the 15th, two hours ahead of the fake clock's 10:00, so these
// settings can be armed as they stand.
constexpr const char* kDateIni =
    "[CB]\r\nRBFS=1\r\n[Set]\r\nRQ=2026/12/15\r\nSJ=12:00:00\r\nSD=1\r\n";
// Countdown mode with the warning on and an action other than kDateIni's, which lets a case show
// that an order without these values keeps them.
constexpr const char* kCountdownWarnIni = "[CB]\r\nRBFS=0\r\nWarn=1\r\n[Set]\r\nFZ=45\r\nSD=2\r\n";
// Differs from kDateIni only in SD. The cases that use it press the start button in their before
// step to get an armed schedule.
constexpr const char* kArmedAtStartIni =
    "[CB]\r\nRBFS=1\r\n[Set]\r\nRQ=2026/12/15\r\nSJ=12:00:00\r\nSD=3\r\n";

// The before step may be null and is then skipped. The command and clicks are called unchecked, so
// a case must supply both.
struct SameAsClicksCase {
  const char* name;
  const char* ini;
  std::function<void(Harness&)> before;  // on both programs, the window shown
  std::function<CommandReply(ProgramCommands&)> command;
  std::function<void(Harness&)> clicks;
};

// ArmOrder is filled by position: moment, minutes, action, warn, repeat. An empty optional means
// the order does not mention that setting.
ArmOrder ArmIn(int minutes, std::optional<ActionKind> action, std::optional<bool> warn) {
  return ArmOrder{{}, minutes, action, warn, {}};
}
// Neither helper fills in the weekdays; a test that needs them sets order.days afterwards.
ArmOrder ArmAt(DateTime moment, std::optional<ActionKind> action, std::optional<bool> warn,
               std::optional<bool> repeat) {
  return ArmOrder{moment, {}, action, warn, repeat};
}

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const SameAsClicksCase& c, std::ostream* os) {
  *os << c.name;
}

class SameAsClicksTest : public ::testing::TestWithParam<SameAsClicksCase> {};

TEST_P(SameAsClicksTest, LeavesWhatTheClicksLeave) {
  const SameAsClicksCase& c = GetParam();
  Program by_command(c.ini);
  Program by_hand(c.ini);
  for (Harness* h : {&by_command.h, &by_hand.h}) {
    h->form->window.Show();
    if (c.before) c.before(*h);
  }
  // The command's program sits in the tray: nothing of it can be clicked.
  by_command.h.form->window.Hide();
  // An assertion that ends the test, since a comparison made with the window on screen would say
  // nothing about commands in the tray.
  ASSERT_FALSE(by_command.h.form->window.Visible());

  const CommandReply reply = c.command(*by_command.commands);
  // Shown again so the clicks land on a visible window whatever the before step did to it.
  by_hand.h.form->window.Show();
  c.clicks(by_hand.h);

  EXPECT_EQ(reply.exit_code, kExitOk) << reply.text;
  EXPECT_EQ(State(by_command.h), State(by_hand.h));
  EXPECT_THAT(by_command.h.dialogs.log, ::testing::IsEmpty());
  // Equal files are not enough: a command that saved once more than the clicks would end with the
  // same text but a different count.
  EXPECT_EQ(by_command.h.files.write_attempts(), by_hand.h.files.write_attempts());
}

// The last argument turns each case name into part of the test name, so names must be unique and
// hold only letters and digits. The postpone case uses no button; its hand side calls the schedule
// itself inside Dispatch.
INSTANTIATE_TEST_SUITE_P(
    Commands, SameAsClicksTest,
    ::testing::Values(
        SameAsClicksCase{
            "CountdownSuspendWithWarning", kDateIni, nullptr,
            [](ProgramCommands& p) { return p.Arm(ArmIn(1, ActionKind::kSuspend, true)); },
            [](Harness& h) {
              Choose(h, h.form->countdown_mode_button);
              TypeMinutes(h, "1");
              Choose(h, h.form->suspend_button);
              // Toggle flips the box rather than setting it. It matches warn = true only because
              // kDateIni leaves the warning off.
              Toggle(h, h.form->warn_box);
              Click(h, h.form->start_button);
            }},
        SameAsClicksCase{"MomentKeepsWhatIsLeftOut", kCountdownWarnIni, nullptr,
                         [](ProgramCommands& p) {
                           // Action, warning and repeat are left out, so SD=2 and Warn=1 from the
                           // settings must survive, just as they do when the clicks touch only
                           // mode, date and time.
                           return p.Arm(ArmAt(EncodeDateTime(2026, 12, 17, 23, 30, 0), {}, {}, {}));
                         },
                         [](Harness& h) {
                           Choose(h, h.form->date_mode_button);
                           PickDate(h, 17);
                           PickTime(h, 23, 30);
                           Click(h, h.form->start_button);
                         }},
        SameAsClicksCase{"DailyMomentHasNoDateToPick", kDateIni, nullptr,
                         [](ProgramCommands& p) {
                           // The order names the 16th while the hand side picks only a time. Both
                           // agree because 8:00 has passed on the 15th at 10:00, which makes the
                           // 16th the next daily run.
                           return p.Arm(ArmAt(EncodeDateTime(2026, 12, 16, 8, 0, 0),
                                              ActionKind::kRestart, false, true));
                         },
                         [](Harness& h) {
                           Toggle(h, h.form->repeat_box);
                           PickTime(h, 8, 0);
                           Choose(h, h.form->restart_button);
                           Click(h, h.form->start_button);
                         }},
        SameAsClicksCase{"ArmWhileArmedStopsFirst", kArmedAtStartIni,
                         [](Harness& h) { Click(h, h.form->start_button); },
                         [](ProgramCommands& p) { return p.Arm(ArmIn(5, {}, false)); },
                         [](Harness& h) {
                           // By hand the running schedule is stopped before its settings change.
                           // The single Arm call has to end in the same state with as many file
                           // writes.
                           Click(h, h.form->stop_button);
                           Choose(h, h.form->countdown_mode_button);
                           TypeMinutes(h, "5");
                           Click(h, h.form->start_button);
                         }},
        SameAsClicksCase{"StopIsTheStopButton", kArmedAtStartIni,
                         [](Harness& h) { Click(h, h.form->start_button); },
                         [](ProgramCommands& p) { return p.Stop(); },
                         [](Harness& h) { Click(h, h.form->stop_button); }},
        SameAsClicksCase{
            "PostponeMovesTheArmedTarget", kArmedAtStartIni,
            [](Harness& h) { Click(h, h.form->start_button); },
            [](ProgramCommands& p) { return p.Postpone(5); },
            [](Harness& h) { h.form->Dispatch([&] { h.form->GetSchedule().Postpone(5); }); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
  const char* name;
  const char* ini;
  std::function<CommandReply(ProgramCommands&)> command;
  const char* text;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

class RefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// The program's own words come back as the answer, exit code 1, and no box
// waits in front of a user who did not ask.
TEST_P(RefusalTest, ComesBackAsTheAnswerWithNoBox) {
  const RefusalCase& c = GetParam();
  Program p(c.ini);
  p.h.form->window.Hide();
  const CommandReply reply = c.command(*p.commands);
  // Compares the whole reply, so the exit code and the exact text must both match.
  EXPECT_EQ(reply, CommandReply::Refused(c.text));
  EXPECT_THAT(p.h.dialogs.log, ::testing::IsEmpty());
  EXPECT_FALSE(p.h.form->GetSchedule().Status().armed);
}

// 9:00 lies an hour before the fake clock's 10:00. In the logon case the order brings only the 3
// minutes; the settings that make so short a countdown refusable come from the file.
INSTANTIATE_TEST_SUITE_P(
    Commands, RefusalTest,
    ::testing::Values(
        RefusalCase{"PastMoment", kDateIni,
                    [](ProgramCommands& p) {
                      return p.Arm(ArmAt(EncodeDateTime(2026, 12, 15, 9, 0, 0), {}, {}, {}));
                    },
                    "设置的时间已经过期!"},
        RefusalCase{"ShortRepeatedCountdownAtLogon", "[CB]\r\nRBFS=0\r\nAutoRun=1\r\nCBCF=1\r\n",
                    [](ProgramCommands& p) { return p.Arm(ArmIn(3, {}, {})); },
                    "您的设置可能导致系统在启动后马上关闭,请把递减时间设为大于5分钟!"},
        RefusalCase{"PostponeWithNothingArmed", kDateIni,
                    [](ProgramCommands& p) { return p.Postpone(5); },
                    "nothing is armed to postpone"}),
    [](const auto& info) { return std::string(info.param.name); });

// A refused arming changes the file as the same clicks would: the refusal
// sets the minutes editor to 10, and the file records it.
TEST(ProgramCommandsTest, TooShortRefusalRepairsTheMinutesAsTheBoxDoes) {
  const char* ini = "[CB]\r\nRBFS=0\r\nAutoRun=1\r\nCBCF=1\r\n";
  Program by_command(ini);
  Program by_hand(ini);
  by_hand.h.form->window.Show();
  by_command.commands->Arm(ArmIn(3, {}, {}));
  TypeMinutes(by_hand.h, "3");
  Click(by_hand.h, by_hand.h.form->start_button);
  // Pins the repaired value itself, since the comparison below would also pass if both programs
  // had left the 3 in place.
  EXPECT_EQ(by_command.h.form->minutes_edit.Text(), "10");
  EXPECT_EQ(State(by_command.h), State(by_hand.h));
  EXPECT_THAT(by_hand.h.dialogs.log, ::testing::ElementsAre(kTooShort));
}

// Outside a command the boxes show as ever.
TEST(ProgramCommandsTest, BoxesShowAgainAfterACommand) {
  Program p(kDateIni);
  p.commands->Arm(ArmAt(EncodeDateTime(2026, 12, 15, 9, 0, 0), {}, {}, {}));
  p.h.form->window.Show();
  // The stored 12:00 would still be ahead of the clock. This click is refused because the earlier
  // command left its 9:00 in the picker.
  Click(p.h, p.h.form->start_button);
  EXPECT_THAT(p.h.dialogs.log, ::testing::ElementsAre(kExpired));
}

TEST(ProgramCommandsTest, StatusReportsTheArmedScheduleWithItsOffset) {
  Program p(kDateIni);
  // While nothing is armed, target, offset and seconds left are all 0, even though the zone's
  // offset is 60. The action still comes from the stored SD=1.
  EXPECT_EQ(p.commands->Status(),
            (StatusRecord{false,
                          ActionKind::kShutDown,
                          0,
                          0,
                          0,
                          false,
                          false,
                          WeekdaySet::EveryDay(),
                          {ActionKind::kShutDown, ActionKind::kLogOff, ActionKind::kRestart,
                           ActionKind::kForcedShutDown, ActionKind::kSuspend,
                           ActionKind::kHibernate, ActionKind::kLock, ActionKind::kRunCommand}}));
  p.commands->Arm(ArmIn(2, ActionKind::kHibernate, true));
  const StatusRecord armed = p.commands->Status();
  EXPECT_TRUE(armed.armed);
  EXPECT_EQ(armed.action, ActionKind::kHibernate);
  // Two minutes after 10:00:00.250; the milliseconds of the arming moment are kept.
  EXPECT_EQ(Ms(armed.target), At(15, 10, 2, 0, 250));
  // A countdown is counted in the offset the clock read at arming (this
  // clock reads none)...
  EXPECT_EQ(armed.utc_offset_minutes, 0);
  EXPECT_EQ(armed.seconds_left, WholeSecondsBetween(p.h.clock.Now(), armed.target));
  // The exact check above uses the same helper arithmetic; this one ties the result to the two
  // minutes, with a second's room for rounding.
  EXPECT_NEAR(armed.seconds_left, 120, 1);
  EXPECT_TRUE(armed.warn);
  // ...a moment of the wall clock in the zone's offset at that moment.
  p.commands->Arm(ArmAt(EncodeDateTime(2026, 12, 15, 23, 30, 0), {}, {}, {}));
  EXPECT_EQ(p.commands->Status().utc_offset_minutes, 60);
}

// Lock and run-a-command are picked by name, not by a button: stored and
// armed all the same.
TEST(ProgramCommandsTest, AnActionPickedByNameIsStoredAndArmed) {
  for (const ActionKind kind : {ActionKind::kLock, ActionKind::kRunCommand}) {
    // A fresh program for each action, so the second does not start from what the first one
    // stored.
    Program p(kDateIni);
    EXPECT_EQ(p.commands->Arm(ArmIn(2, kind, {})).exit_code, kExitOk);
    const StatusRecord armed = p.commands->Status();
    EXPECT_TRUE(armed.armed);
    EXPECT_EQ(armed.action, kind);
    EXPECT_THAT(p.h.Ini(), ::testing::HasSubstr("SD=" + std::to_string(static_cast<int>(kind))));
  }
}

TEST(ProgramCommandsTest, StatusListsOnlyTheActionsThisComputerOffers) {
  Program p(kDateIni);
  // The answers change after start-up, so Status has to reflect them at the time of the call. Only
  // kUnavailable drops an action: hibernate, offered after a password, stays in the list.
  p.h.capabilities.answers[ActionKind::kSuspend] = Availability::kUnavailable;
  p.h.capabilities.answers[ActionKind::kHibernate] = Availability::kAfterPassword;
  p.h.capabilities.answers[ActionKind::kRunCommand] = Availability::kUnavailable;
  EXPECT_EQ(p.commands->Status().available,
            (std::vector<ActionKind>{ActionKind::kShutDown, ActionKind::kLogOff,
                                     ActionKind::kRestart, ActionKind::kForcedShutDown,
                                     ActionKind::kHibernate, ActionKind::kLock}));
}

// A workday plan armed on a Friday evening waits for Monday, and the days
// stay chosen as a change of the day toggles would leave them.
TEST(ProgramCommandsTest, ChosenDaysArmTheNextOfThemAndAreStored) {
  // Built without Program, whose constructor starts at once and would leave no chance to set the
  // clock first.
  Harness h;
  h.clock.Set(2026, 12, 18, 20, 0, 0, 0);  // a Friday
  h.PutIni("[CB]\r\nRBFS=1\r\n[Set]\r\nSJ=12:00:00\r\n");
  h.Start();
  ProgramCommands& commands = h.program->Commands();

  ArmOrder order = ArmAt(EncodeDateTime(2026, 12, 18, 7, 0, 0), {}, {}, true);
  order.days = ParseWeekdays("mon-fri");
  const CommandReply reply = commands.Arm(order);

  EXPECT_EQ(reply.exit_code, kExitOk) << reply.text;
  // Friday 7:00 has passed at 20:00, and the 19th and 20th are a weekend, so the next chosen day
  // is Monday the 21st.
  EXPECT_EQ(h.form->GetSchedule().Target(), EncodeDateTime(2026, 12, 21, 7, 0, 0));
  EXPECT_EQ(h.form->target_pane.Caption(), "关机:2026/12/21 7:00:00");
  // One bit for each day, Monday to Friday: 1 + 2 + 4 + 8 + 16 = 31, the same set as 0x1f below.
  EXPECT_THAT(h.Ini(), ::testing::HasSubstr("Days=31"));
  EXPECT_EQ(commands.Status().days, WeekdaySet::FromBits(0x1f));

  // No day at all is refused with the window's message, the old plan kept.
  order.days = WeekdaySet::None();
  // Moment and repeat are unchanged from the accepted order, so the refusal can come only from the
  // empty set of days.
  const CommandReply refused = commands.Arm(order);
  EXPECT_EQ(refused.exit_code, kExitRefused);
  EXPECT_THAT(refused.text, ::testing::HasSubstr("没有选择星期几"));
  EXPECT_THAT(h.dialogs.log, ::testing::IsEmpty()) << "told to the caller, not in a box";
}

// Every change, by a command or by hand, reaches the bus's signal.
TEST(ProgramCommandsTest, TellsOfEveryChangeOfTheSchedule) {
  Program p(kDateIni);
  int told = 0;
  // Attached after start-up, so the count begins with the first command.
  p.commands->OnStateChanged = [&told] { ++told; };
  p.commands->Arm(ArmIn(2, {}, {}));
  // One arming sets several values but must be told exactly once.
  EXPECT_EQ(told, 1);
  p.commands->Postpone(1);
  EXPECT_EQ(told, 2);
  p.h.form->window.Show();
  Click(p.h, p.h.form->stop_button);
  // Makes sure the click really stopped the schedule before the third notice is counted.
  ASSERT_FALSE(p.h.form->GetSchedule().Status().armed);
  EXPECT_EQ(told, 3);
}

// An error in a handler is the command's answer, not a box.
TEST(ProgramCommandsTest, AnUnwritableSettingsFileIsToldWithTheAnswer) {
  Program p(kDateIni);
  // Set once the program is running, so start-up itself is not affected by the failing writes.
  p.h.files.set_fail_writes(true);
  const CommandReply reply = p.commands->Arm(ArmIn(2, {}, {}));
  EXPECT_THAT(p.h.dialogs.log, ::testing::IsEmpty());
  // A failed save does not undo the arming, so the command still counts as carried out.
  EXPECT_EQ(reply.exit_code, kExitOk);
  // Searched for rather than compared whole, as the reply may carry more than the armed line.
  EXPECT_NE(reply.text.find("armed: "), std::string::npos) << reply.text;
}

}  // namespace
}  // namespace kestrune
