/*
 * Checks that a wake timer is set ahead of an armed plan, moves with a postponed one and is
 * cancelled when the plan ends, and what the user and the log are told when the system refuses it.
 * The tests work the form and its schedule and then read the calls kept by the fakes. After its
 * construction WakeForPlan is not called by them at all: it has to notice each change through the
 * schedule it shares with the form.
 */
#include "core/program/wake_for_plan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/base/date_time_text.h"
#include "tests/core/schedule/scenario_steps.h"
#include "tests/support/fake_alerts.h"
#include "tests/support/fake_keep_awake.h"

namespace kestrune {
namespace {

using namespace scenario;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Records each Set ("set 10:28:00") and Cancel; answers Set with `answer`.
class RecordingWakeTimer : public WakeTimer {
 public:
  WakeTimerResult Set(DateTime moment) override {
    // The text stops at whole seconds, so a fraction in the moment does not show in the expected
    // calls.
    const CivilTime time = DecodeTime(moment);
    char text[32];
    std::snprintf(text, sizeof text, "set %02d:%02d:%02d", time.hour, time.minute, time.second);
    calls.push_back(text);
    return answer;
  }
  void Cancel() override { calls.push_back("cancel"); }
  std::vector<std::string> calls;
  WakeTimerResult answer;
};

// Starts the form first, because the schedule and the alert settings handed to WakeForPlan belong
// to it. Members are destroyed in reverse order, so keep `wake` last: it then goes while the form,
// the timer and the other services still exist.
struct Woken {
  explicit Woken(const std::string& ini) {
    h.PutIni(ini);
    StartShown(h);
    wake.emplace(WakeForPlan::Services{h.form->GetSchedule(), h.form->alert_settings, timer,
                                       h.clock, notifier, log, h.form->Words()});
  }
  Harness h;
  RecordingWakeTimer timer;
  RecordingNotifier notifier;
  RecordingOutcomeLog log;
  std::optional<WakeForPlan> wake;
};

// A one-off at 10:30:00 today (the clock starts at 10:00:00.250).
std::string AtHalfPast(const std::string& set_keys, bool warn = false) {
  // The order of the pieces matters: Warn must come before the [Set] line to belong to [CB], and
  // `set_keys` come last so that they land in [Set].
  return std::string("[CB]\nRBFS=1\nCBCF=0\n") + (warn ? "Warn=1\n" : "") +
         "[Set]\nRQ=2026/12/15\nSJ=10:30:00\nSD=1\n" + set_keys;
}

struct WakeCase {
  const char* name;
  std::string ini;
  std::function<void(Woken&)> run;
  std::vector<std::string> timer_calls;
};

class WakeForPlanTest : public testing::TestWithParam<WakeCase> {};

TEST_P(WakeForPlanTest, FollowsThePlan) {
  const WakeCase& c = GetParam();
  Woken w(c.ini);
  Click(w.h, w.h.form->start_button);
  ASSERT_TRUE(Armed(*w.h.form));
  c.run(w);
  EXPECT_THAT(w.timer.calls, ElementsAreArray(c.timer_calls));
  EXPECT_THAT(w.notifier.calls, IsEmpty());
}

// The lead is two minutes: 10:30:00 gives 10:28:00, and the warning's 30 s make it 10:27:30. In
// the last case the target is 10:01:00.250, so the moment to wake has already passed when the plan
// is armed and no call is made.
INSTANTIATE_TEST_SUITE_P(
    Turns, WakeForPlanTest,
    testing::Values(WakeCase{"OffByDefault",
                             AtHalfPast(""),
                             [](Woken& w) { Click(w.h, w.h.form->stop_button); },
                             {}},
                    WakeCase{"TwoMinutesAheadUntilTheStop",
                             AtHalfPast("WakeToRun=1\n"),
                             [](Woken& w) { Click(w.h, w.h.form->stop_button); },
                             {"set 10:28:00", "cancel"}},
                    // The warning's half minute comes on top.
                    WakeCase{"AheadOfTheWarning",
                             AtHalfPast("WakeToRun=1\n", true),
                             [](Woken& w) { Click(w.h, w.h.form->stop_button); },
                             {"set 10:27:30", "cancel"}},
                    WakeCase{"APostponeMovesIt",
                             AtHalfPast("WakeToRun=1\n"),
                             [](Woken& w) {
                               // Ten minutes later is 10:40:00, less the lead 10:38:00. The new
                               // Set takes the place of the old one, with no Cancel in between.
                               ASSERT_EQ(w.h.form->GetSchedule().Postpone(10),
                                         PostponeResult::kMoved);
                             },
                             {"set 10:28:00", "set 10:38:00"}},
                    // The computer woke (or never slept), the request went out and the
                    // late stop ends the plan: the timer goes with it.
                    WakeCase{"CarriedOut",
                             AtHalfPast("WakeToRun=1\n"),
                             [](Woken& w) {
                               RunUntil(w.h, At(15, 10, 30, 5, 0));
                               EXPECT_EQ(w.h.power.log.size(), 1u);
                             },
                             {"set 10:28:00", "cancel"}},
                    // Within the lead there is nothing to wake from.
                    WakeCase{"DueWithinTheLead",
                             "[CB]\nRBFS=0\nCBCF=0\n[Set]\nFZ=1\nSD=1\nWakeToRun=1\n",
                             [](Woken& w) { Click(w.h, w.h.form->stop_button); },
                             {}}),
    [](const testing::TestParamInfo<WakeCase>& info) { return std::string(info.param.name); });

TEST(WakeForPlanTest, APowerPlanWithoutWakeTimersIsToldOnceAndLoggedEachTime) {
  Woken w(AtHalfPast("WakeToRun=1\n"));
  w.timer.answer = {WakeTimerResult::Kind::kNotAllowed, ""};
  Click(w.h, w.h.form->start_button);
  Click(w.h, w.h.form->stop_button);
  // The second arming tries the timer again and logs again, but the notice is not repeated.
  Click(w.h, w.h.form->start_button);
  EXPECT_THAT(w.notifier.calls, ElementsAre("show 唤醒定时器已关闭"));
  EXPECT_EQ(w.notifier.last.body, "电源计划不允许定时器唤醒此计算机:计算机睡眠时将错过关机。");
  EXPECT_THAT(w.log.lines, ElementsAre("wake timer not set: the power plan allows no wake timers",
                                       "wake timer not set: the power plan allows no wake timers"));
  EXPECT_THAT(w.timer.calls, ElementsAre("set 10:28:00", "set 10:28:00"))
      << "nothing set, nothing to cancel";
}

// Due within the heads-up's five minutes: its notice is shown at the arming
// and is not to be replaced.
TEST(WakeForPlanTest, TheHeadsUpNoticeIsNotReplaced) {
  // FZ=4 has to lie between the two limits: beyond the two-minute lead, so that the timer is tried
  // at all, and within the five minutes in which the heads-up shows its own notice.
  Woken w("[CB]\nRBFS=0\nCBCF=0\n[Set]\nFZ=4\nSD=1\nWakeToRun=1\n");
  w.timer.answer = {WakeTimerResult::Kind::kNotAllowed, ""};
  Click(w.h, w.h.form->start_button);
  EXPECT_THAT(w.log.lines, ElementsAre("wake timer not set: the power plan allows no wake timers"));
  // Woken sets up no heads-up, so an empty list means that WakeForPlan held its own notice back.
  EXPECT_THAT(w.notifier.calls, IsEmpty());
}

TEST(WakeForPlanTest, AFailureIsLoggedWithTheSystemsReason) {
  Woken w(AtHalfPast("WakeToRun=1\n"));
  w.timer.answer = {WakeTimerResult::Kind::kFailed, "SetWaitableTimer: Access is denied. (5)"};
  Click(w.h, w.h.form->start_button);
  EXPECT_THAT(w.log.lines,
              ElementsAre("wake timer not set: SetWaitableTimer: Access is denied. (5)"));
  // Unlike kNotAllowed, a failure goes to the log without a notice, even though no other notice is
  // due at this arming.
  EXPECT_THAT(w.notifier.calls, IsEmpty());
}

}  // namespace
}  // namespace kestrune
