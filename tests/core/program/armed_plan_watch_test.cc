/*
 * Checks the watch that sits between the schedule and the power requests, keeps the machine awake
 * while a plan is armed and logs what becomes of the plan. Most tests run the whole program on
 * fakes through Watched: settings are written, the program starts, the start button arms the plan
 * and the clock is moved by hand. The fakes record the holds, the log lines and the requests,
 * which are then compared in order. The remaining tests cover the wording of the reason, the end
 * of the session and the report of a refused request.
 */
#include "core/program/armed_plan_watch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "tests/core/schedule/scenario_steps.h"
#include "tests/support/fake_alerts.h"
#include "tests/support/fake_keep_awake.h"

namespace kestrune {
namespace {

using namespace scenario;
using testing::ElementsAre;
using testing::ElementsAreArray;

// The program on fakes with the watch between the schedule and the power
// requests, as the programs put it; every request checks that the hold was let
// go before it.
struct Watched {
  // The watch must be set as the power before StartShown, or the form would send its requests
  // straight to the fake. Follow comes after it because it needs the form's schedule; no plan is
  // missed in between, since the tests arm by a click.
  explicit Watched(const std::string& ini) {
    h.use.power = &watch;
    // Called by the power fake behind the watch, at the moment a request arrives. It stores
    // whether the hold was still on, which could not be told afterwards.
    h.power.on_request = [this](const std::string&) { held_at_requests.push_back(awake.held); };
    // The clock starts 250 ms past the second as well, so cases that look right after the moment
    // run to 10:30:00.250 and not to 10:30:00.
    h.timers.aimed_lateness_ms = 250;
    h.PutIni(ini);
    StartShown(h);
    watch.Follow(h.form->GetSchedule(), h.form->alert_settings, h.clock);
  }

  Harness h;
  RecordingKeepAwake awake;
  RecordingOutcomeLog log;
  // Must stay below h, awake and log: it is built from them, and members are built in the order of
  // declaration.
  ArmedPlanWatch watch{h.power, awake, log};
  std::vector<bool> held_at_requests;
};

// A one-off at 10:30:00 today (the clock starts at 10:00:00.250).
constexpr const char* kAtHalfPast =
    "[CB]\nRBFS=1\nCBCF=0\n[Set]\nRQ=2026/12/15\nSJ=10:30:00\nSD=1\n";
// Same moment as above with the warning switched on, which also adds ", with the warning" to the
// armed line.
constexpr const char* kAtHalfPastWarned =
    "[CB]\nRBFS=1\nCBCF=0\nWarn=1\n[Set]\nRQ=2026/12/15\nSJ=10:30:00\nSD=1\n";
// The reason leaves out the date, as the moment is today, and the seconds, as they are zero. The
// log line below spells both out.
constexpr const char* kHold = "hold Kestrune: 关机 at 10:30";
constexpr const char* kArmed = "armed: 关机 at 2026-12-15 10:30:00";

struct PlanCase {
  const char* name;
  const char* ini;
  // Runs once the plan is armed and the hold is on, and must bring the plan to its end, as the
  // clock is then moved to noon without any further hold being allowed.
  std::function<void(Watched&)> after_start;
  // Complete and in order, the first hold included; compared right after after_start and again at
  // noon.
  std::vector<std::string> awake_calls;
  std::vector<std::string> log_lines;
  std::vector<std::string> requests;
};

class HeldWhileArmedTest : public testing::TestWithParam<PlanCase> {};

TEST_P(HeldWhileArmedTest, HoldsFromArmingUntilTheEndOrItsOwnRequest) {
  const PlanCase& c = GetParam();
  Watched w(c.ini);
  // Starting the program alone must not keep the machine awake; the hold belongs to the armed
  // plan.
  EXPECT_TRUE(w.awake.calls.empty()) << "nothing is held before the arming";
  Click(w.h, w.h.form->start_button);
  ASSERT_TRUE(Armed(*w.h.form));
  EXPECT_TRUE(w.awake.held);
  c.after_start(w);
  EXPECT_THAT(w.awake.calls, ElementsAreArray(c.awake_calls));
  EXPECT_THAT(w.log.lines, ElementsAreArray(c.log_lines));
  EXPECT_THAT(w.h.power.log, ElementsAreArray(c.requests));
  // Each also accepts an empty list, which is what the cases without a request leave.
  EXPECT_THAT(w.held_at_requests, testing::Each(false)) << "a request waited behind the hold";
  // Whatever happens next, the plan's turns are over: nothing takes it again.
  RunUntil(w.h, At(15, 12, 0, 0));
  EXPECT_THAT(w.awake.calls, ElementsAreArray(c.awake_calls));
}

INSTANTIATE_TEST_SUITE_P(
    Turns, HeldWhileArmedTest,
    testing::Values(
        PlanCase{"Stop",
                 kAtHalfPast,
                 [](Watched& w) {
                   // Twenty minutes before the moment, so the stop comes while the plan is still
                   // waiting and is logged as "stopped".
                   RunUntil(w.h, At(15, 10, 10, 0));
                   Click(w.h, w.h.form->stop_button);
                 },
                 {kHold, "release"},
                 {kArmed, "stopped"},
                 {}},
        PlanCase{"CancelInTheWarning",
                 kAtHalfPastWarned,
                 [](Watched& w) {
                   // Fifteen seconds before the moment, when the warning window is up. Its cancel
                   // button ends the plan like a stop but gets its own log line.
                   RunUntil(w.h, At(15, 10, 29, 45));
                   ASSERT_TRUE(w.h.warn->window.Visible());
                   w.h.form->Dispatch([&w] { w.h.warn->cancel_button.UserClick(); });
                 },
                 {kHold, "release"},
                 {kArmed + std::string(", with the warning"), "cancelled in the warning window"},
                 {}},
        PlanCase{"PostponeMovesTheReason",
                 kAtHalfPast,
                 [](Watched& w) {
                   RunUntil(w.h, At(15, 10, 29, 0));
                   // Postponing counts from the planned moment, not from now: at 10:29 ten minutes
                   // more give 10:40 and not 10:39. The new hold follows the old one with no
                   // release between them, so the machine is not left free to sleep.
                   ASSERT_EQ(w.h.form->GetSchedule().Postpone(10), PostponeResult::kMoved);
                   Click(w.h, w.h.form->stop_button);
                 },
                 {kHold, "hold Kestrune: 关机 at 10:40", "release"},
                 {kArmed, "postponed: 关机 at 2026-12-15 10:40:00", "stopped"},
                 {}},
        // The machine comes back from its own request long after: the late
        // stop ends the plan and takes nothing again.
        PlanCase{"FireThenLateStop",
                 kAtHalfPast,
                 [](Watched& w) {
                   // Just past the moment: the request is out and the hold is gone, but the plan
                   // is still armed until its late stop.
                   RunUntil(w.h, At(15, 10, 30, 0, 250));
                   ASSERT_EQ(w.h.power.log.size(), 1u);
                   EXPECT_FALSE(w.awake.held);
                   EXPECT_TRUE(Armed(*w.h.form)) << "the late stop is still to come";
                   // Jumps the clock to 11:00, as after a sleep. The plan then ends with "ended
                   // after its request" and not as missed, because its request had been made.
                   WakeAt(w.h, At(15, 11, 0, 0, 250));
                   EXPECT_FALSE(Armed(*w.h.form));
                 },
                 {kHold, "release"},
                 {kArmed, "request: shutdown", "ended after its request"},
                 {"shutdown"}},
        // A new moment after the request: held again until it.
        PlanCase{"PostponeAfterItsRequest",
                 kAtHalfPast,
                 [](Watched& w) {
                   RunUntil(w.h, At(15, 10, 30, 0, 250));
                   // The hold was let go for the request at 10:30, so moving the plan to 10:40 has
                   // to take it again. The single "shutdown" shows that the postponed plan was
                   // stopped before it could ask twice.
                   ASSERT_EQ(w.h.form->GetSchedule().Postpone(10), PostponeResult::kMoved);
                   EXPECT_TRUE(w.awake.held);
                   Click(w.h, w.h.form->stop_button);
                 },
                 {kHold, "release", "hold Kestrune: 关机 at 10:40", "release"},
                 {kArmed, "request: shutdown", "postponed: 关机 at 2026-12-15 10:40:00", "stopped"},
                 {"shutdown"}},
        PlanCase{"FireAfterTheWarning",
                 kAtHalfPastWarned,
                 [](Watched& w) { RunUntil(w.h, At(15, 10, 30, 5)); },
                 {kHold, "release"},
                 {kArmed + std::string(", with the warning"), "request: shutdown",
                  "ended after its request"},
                 {"shutdown"}},
        // Slept through the moment before any request: told as missed.
        PlanCase{"SleptThroughTheMoment",
                 kAtHalfPast,
                 [](Watched& w) { WakeAt(w.h, At(15, 10, 45, 0, 250)); },
                 {kHold, "release"},
                 {kArmed, "missed: the moment 2026-12-15 10:30:00 passed without a request"},
                 {}},
        PlanCase{"NowFromTheWindow",
                 kAtHalfPast,
                 [](Watched& w) {
                   // The request at the press ends the hold although the moment is still ahead.
                   // The stop after it is then logged as "ended after its request" and adds no
                   // second release.
                   Click(w.h, w.h.form->shut_down_now_button);
                   Click(w.h, w.h.form->stop_button);
                 },
                 {kHold, "release"},
                 {kArmed, "request: shutdown", "ended after its request"},
                 {"shutdown"}}),
    [](const testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

TEST(ConditionPlanWatchTest, AConditionPlanIsHeldAndLoggedWithWhatItWaitsFor) {
  Watched w("[CB]\nCBCF=0\n[Set]\nCondition=1\nWaitFor=1\nProgram=ffmpeg\nSD=1\n");
  // The process is running before the plan is armed, so there is something whose end can be waited
  // for.
  w.h.conditions.processes.Run(3, "ffmpeg");
  Click(w.h, w.h.form->start_button);
  ASSERT_TRUE(Armed(*w.h.form));
  w.h.timers.Advance(5000);
  w.h.conditions.processes.End(3);
  // Leaves time after the process has ended for the plan to notice it and make its request.
  w.h.timers.Advance(10000);
  // A plan that waits for a condition has no moment, so the reason names only the action; what it
  // waits for stands in the log line.
  EXPECT_THAT(w.awake.calls, ElementsAre("hold Kestrune: 关机", "release"));
  EXPECT_THAT(w.log.lines, ElementsAre("armed: 关机 when ffmpeg exits", "request: shutdown",
                                       "ended after its request"));
  EXPECT_THAT(w.held_at_requests, ElementsAre(false));
}

// Only the value 0 turns the hold off. A missing key and an unreadable value both keep it on, so a
// damaged setting does not silently let the machine sleep.
TEST(KeepAwakeSettingTest, TheSwitchTurnsTheHoldOffAndTheLogStays) {
  const struct {
    const char* key;
    bool holds;
  } rows[] = {
      {"", true}, {"KeepAwake=1\n", true}, {"KeepAwake=0\n", false}, {"KeepAwake=junk\n", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    // The key can simply be appended because the settings text ends inside its [Set] section.
    Watched w(std::string(kAtHalfPast) + row.key);
    Click(w.h, w.h.form->start_button);
    EXPECT_EQ(w.awake.held, row.holds);
    Click(w.h, w.h.form->stop_button);
    EXPECT_FALSE(w.awake.held);
    // Compared in every row, so the log is the same with and without the hold.
    EXPECT_THAT(w.log.lines, ElementsAre(kArmed, "stopped"));
  }
}

TEST(KeepAwakeSettingTest, AFileFromBeforeTheSwitchKeepsItsBytes) {
  Watched w(kAtHalfPast);
  Click(w.h, w.h.form->start_button);
  Click(w.h, w.h.form->stop_button);
  // The default is not written out: arming and stopping a plan must not add a key the file did not
  // have.
  EXPECT_THAT(w.h.Ini(), testing::Not(testing::HasSubstr("KeepAwake")));
}

TEST(HoldReasonTest, NamesTheActionAndTheMomentWithTheDateWhenNotToday) {
  // Only the day of this value decides whether the date is named. 23:30 on the same day goes
  // without it, while 00:05 on the next day, though only 35 minutes later, gets it.
  const DateTime today = EncodeDateTime(2026, 12, 15, 10, 0, 0, 250);
  const struct {
    DateTime target;
    const char* reason;
  } rows[] = {
      {EncodeDateTime(2026, 12, 15, 23, 30, 0, 0), "Kestrune: 关机 at 23:30"},
      {EncodeDateTime(2026, 12, 15, 10, 30, 0, 250), "Kestrune: 关机 at 10:30"},
      {EncodeDateTime(2026, 12, 15, 10, 30, 15, 0), "Kestrune: 关机 at 10:30:15"},
      {EncodeDateTime(2026, 12, 16, 0, 5, 0, 0), "Kestrune: 关机 at 2026-12-16 00:05"},
  };
  for (const auto& row : rows) {
    // Seconds appear only when they are not zero, and milliseconds do not count: 10:30:00.250
    // still reads 10:30, while 10:30:15 is written in full.
    EXPECT_EQ(ArmedPlanWatch::Reason("关机", row.target, today), row.reason);
  }
}

TEST(EndOfSessionTest, IsGrantedWithoutAQuestionAndAnArmedPlanIsLogged) {
  Watched w(kAtHalfPast);
  // The form calls this hook when the system asks about the end of the session, which is how the
  // line reaches the log.
  w.h.form->session_ending = [&w] { w.watch.SessionEnding(); };
  Click(w.h, w.h.form->start_button);
  // One "no" lies ready. The session query must be granted without using it, and the user's own
  // exit further down then takes it and so does not end the program.
  w.h.dialogs.answers = {false};
  EXPECT_TRUE(w.h.form->EndSessionQuery());
  EXPECT_TRUE(w.h.dialogs.log.empty());
  EXPECT_FALSE(w.h.app.terminated) << "the query alone ends nothing";
  EXPECT_TRUE(Armed(*w.h.form)) << "another program may still refuse the end";
  EXPECT_THAT(w.log.lines,
              ElementsAre(kArmed, "the session is ending before the moment 2026-12-15 10:30:00"));

  // The user's own exit still asks.
  w.h.form->OnTrayExit();
  EXPECT_THAT(w.h.dialogs.log, ElementsAre("question: 您确认要退出定时关机软件"));
  EXPECT_FALSE(w.h.app.terminated);
}

TEST(RefusalReportTest, ShowsTheSystemsReasonAndLogsIt) {
  RecordingNotifier notifier;
  RecordingOutcomeLog log;
  RefusalReport report(notifier, log, UserTexts(Language::kSimplifiedChinese));
  // The system's reason goes unchanged into both the log and the notice; only the words around it
  // follow the language in the notice, while the log stays English.
  report.Refused("关机", "org.freedesktop.DBus.Error.AccessDenied: Permission denied");
  EXPECT_THAT(
      log.lines,
      ElementsAre("refused: 关机: org.freedesktop.DBus.Error.AccessDenied: Permission denied"));
  EXPECT_EQ(notifier.last.summary, "关机未能执行");
  EXPECT_EQ(notifier.last.body,
            "系统拒绝了请求：org.freedesktop.DBus.Error.AccessDenied: Permission denied");
}

// The watch stands in for the power requests: a session that cannot turn the
// screen off must still say so through it, or the button stays live for nothing.
TEST(ArmedPlanWatchTest, TheScreenOffQuestionReachesThePowerBehindIt) {
  RecordingPower power;
  RecordingKeepAwake awake;
  RecordingOutcomeLog log;
  power.screen_off = {false, "the X server has no DPMS"};
  // Follow is not called here, so the question must be passed on even before the watch knows a
  // schedule.
  ArmedPlanWatch watch(power, awake, log);
  const ScreenOffAvailability answer = watch.DisplayLowPowerAvailability();
  EXPECT_FALSE(answer.available);
  EXPECT_EQ(answer.reason, "the X server has no DPMS");
}

// A back-end tells each refusal as it returns it, as the programs wire it:
// a command that cannot start gives one notice and one line, while a
// shutdown the system refused is tried once more a second later.
TEST(RefusalReportTest, ACommandThatCannotStartIsToldOnceAndARefusedShutdownTwice) {
  const struct {
    const char* stored_action;
    // Handed out one for each request. The second entry in the command's row would only be used by
    // another try, and the single "request: command" line proves that none is made.
    std::deque<RequestResult> outcomes;
    const char* action_name;
    const char* reason;
    std::vector<std::string> log_lines;
    // One notice for each refusal told: one for the command, two for the shutdown that is tried
    // again.
    std::size_t notices;
  } rows[] = {
      {"8",
       {RequestResult::kRefusedForGood, RequestResult::kAccepted},
       "运行命令",
       "/opt/tools/backup.sh: No such file or directory",
       {"armed: 运行命令 at 2026-12-15 10:30:00", "request: command",
        "refused: 运行命令: /opt/tools/backup.sh: No such file or directory",
        "ended after its request"},
       1},
      {"1",
       {RequestResult::kRefused, RequestResult::kRefused},
       "关机",
       "ExitWindowsEx: Access is denied. (5)",
       {"armed: 关机 at 2026-12-15 10:30:00", "request: shutdown",
        "refused: 关机: ExitWindowsEx: Access is denied. (5)", "request: shutdown",
        "refused: 关机: ExitWindowsEx: Access is denied. (5)", "ended after its request"},
       2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.action_name);
    Watched w(std::string("[CB]\nRBFS=1\nCBCF=0\n[Set]\nRQ=2026/12/15\nSJ=10:30:00\nSD=") +
              row.stored_action + "\nCommand=/opt/tools/backup.sh\n");
    RecordingNotifier notifier;
    // Writes to the same log as the watch, so the order of the lines is checked too: the refusal
    // has to stand right after the request it belongs to.
    RefusalReport report(notifier, w.log, w.h.form->Words());
    w.h.power.outcomes = row.outcomes;
    // Takes the place of the hook set by Watched, so held_at_requests stays empty in this test.
    // The refusal is told from inside the request, before the result goes back.
    w.h.power.on_request = [&](const std::string&) { report.Refused(row.action_name, row.reason); };
    Click(w.h, w.h.form->start_button);
    // Ten seconds past the moment leave room for the second try and would also reveal a third.
    RunUntil(w.h, At(15, 10, 30, 10));
    EXPECT_THAT(w.log.lines, ElementsAreArray(row.log_lines));
    EXPECT_EQ(notifier.calls.size(), row.notices);
    EXPECT_TRUE(IdleLook(*w.h.form)) << "the plan ends";
  }
}

}  // namespace
}  // namespace kestrune
