/*
 * Follows the advance notice of a planned action from the armed schedule to a recording notifier.
 * The form shows it some minutes before the target and withdraws it when the target comes, on a
 * stop or on a postpone; the user's answers come back through OnNoticeAction and OnNoticeClosed.
 * Each test arms a plan on the fakes, runs simulated time to a named tick and compares the
 * recorded "show" and "withdraw" calls in order, so a repeated or needless call fails as well.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/core/schedule/scenario_steps.h"
#include "tests/support/fake_alerts.h"

namespace kestrune {
namespace {

using namespace scenario;

// A one-off shutdown at `shut_time` today, armed at 10:00:00.250 (the main
// ticks fall at .250), with the notices going to `notifier`.
void Arm(Harness& h, RecordingNotifier& notifier, const std::string& shut_time,
         const std::string& more = "", bool repeat = false) {
  // The extra keys go last so that they land in [Set]; each must end with its own newline.
  h.PutIni(std::string("[CB]\nRBFS=1\nCBCF=") + (repeat ? "1" : "0") +
           "\n[Set]\nRQ=2026/12/15\nSD=1\nSJ=" + shut_time + "\n" + more);
  // Ticks aimed at whole seconds arrive a quarter second late, as on a busy
  // machine: the cases below name those moments.
  h.timers.aimed_lateness_ms = 250;
  StartShown(h);
  // Attached before the click, so that the notifier is there for whatever arming sets off.
  h.form->AttachNotifier(notifier);
  Click(h, h.form->start_button);
  ASSERT_TRUE(Armed(*h.form));
}

TEST(HeadsUpTest, TheNoticeComesNotifyMinutesBeforeAFarTargetAndGoesAtIt) {
  // The notice is due at the target less the Notify minutes: 10:30 less 12 is 10:18, seen by the
  // tick at .250. With five minutes, 10:05:01 puts it at 10:00:01, just after arming at
  // 10:00:00.250; 10:05:00 puts it at 10:00:00, already past, and then it is left out, not shown
  // late. An unreadable value counts as the default.
  const struct {
    const char* shut_time;
    const char* keys;
    std::optional<std::int64_t> shown_at;  // the tick that shows it
  } rows[] = {
      {"10:30:00", "", At(15, 10, 25, 0, 250)},  // five minutes by default
      {"10:30:00", "Notify=12\n", At(15, 10, 18, 0, 250)},
      {"10:05:01", "", At(15, 10, 0, 1, 250)},   // just farther than that
      {"10:05:00", "", std::nullopt},            // that near already
      {"10:30:00", "Notify=0\n", std::nullopt},  // off
      {"10:30:00", "Notify=junk\n", At(15, 10, 25, 0, 250)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.shut_time << " " << row.keys);
    Harness h;
    RecordingNotifier notifier;
    Arm(h, notifier, row.shut_time, row.keys);
    const std::int64_t target = Ms(h.form->GetSchedule().Target());
    if (row.shown_at) {
      // Stopping one millisecond short proves that the notice does not come early.
      RunUntil(h, *row.shown_at - 1);
      EXPECT_TRUE(notifier.calls.empty());
      RunUntil(h, *row.shown_at);
      EXPECT_EQ(notifier.calls,
                std::vector<std::string>{"show 将在 " + std::string(row.shut_time).substr(0, 5) +
                                         " 关机"});
      EXPECT_EQ(notifier.last.postpone_label, "推迟10分钟");
    }
    // One second past the target leaves room for the late tick that carries the plan out.
    RunUntil(h, target + 1000);
    ASSERT_EQ(h.power.log, std::vector<std::string>{"shutdown"});
    // A withdrawal is expected only after a notice was shown; the other rows must leave the
    // notifier untouched.
    const std::vector<std::string> expected =
        row.shown_at ? std::vector<std::string>{notifier.calls.front(), "withdraw"}
                     : std::vector<std::string>{};
    EXPECT_EQ(notifier.calls, expected) << "withdrawn when the target comes";
  }
}

TEST(HeadsUpTest, StopAndPostponeWithdrawAShownNotice) {
  Harness h;
  RecordingNotifier notifier;
  Arm(h, notifier, "10:30:00", "Snooze=20\n");
  RunUntil(h, At(15, 10, 26, 0));
  ASSERT_EQ(notifier.calls.size(), 1u);
  EXPECT_EQ(notifier.last.postpone_label, "推迟20分钟");

  h.form->Dispatch([&] { h.form->OnNoticeAction(NoticeAction::kPostpone); });
  // The 20 minutes count from the old target, not from the click at 10:26: 10:30 becomes 10:50,
  // and the next notice is due at 10:45.
  EXPECT_EQ(Ms(h.form->GetSchedule().Target()), At(15, 10, 50, 0));
  EXPECT_EQ(notifier.calls.back(), "withdraw");
  RunUntil(h, At(15, 10, 45, 0, 250));
  EXPECT_EQ(notifier.calls.back(), "show 将在 10:50 关机") << "the new target is noticed";

  h.form->Dispatch([&] { h.form->OnNoticeAction(NoticeAction::kCancel); });
  EXPECT_TRUE(IdleLook(*h.form)) << "cancel stops as the stop button does";
  EXPECT_EQ(notifier.calls.back(), "withdraw");
  // Show and withdraw for 10:30, then the same pair for 10:50. Running on to 12:00 shows that the
  // cancelled plan adds neither a call nor a shutdown.
  EXPECT_EQ(notifier.calls.size(), 4u);
  RunUntil(h, At(15, 12, 0, 0));
  EXPECT_TRUE(h.power.log.empty());
  EXPECT_EQ(notifier.calls.size(), 4u);
}

TEST(HeadsUpTest, APendingNoticeGoesWithAStopOrIsMovedByAPostpone) {
  Harness h;
  RecordingNotifier notifier;
  Arm(h, notifier, "10:30:00");
  // Postponed before any notice was shown: the target moves to 10:40 and the notice from 10:25 to
  // 10:35, with no withdrawal in between.
  h.form->Dispatch([&] { h.form->GetSchedule().Postpone(10); });
  RunUntil(h, At(15, 10, 25, 0, 250));
  EXPECT_TRUE(notifier.calls.empty()) << "not at the old target's moment";
  RunUntil(h, At(15, 10, 35, 0, 250));
  EXPECT_EQ(notifier.calls, std::vector<std::string>{"show 将在 10:40 关机"});

  Harness stopped;
  RecordingNotifier silent;
  Arm(stopped, silent, "10:30:00");
  Click(stopped, stopped.form->stop_button);
  RunUntil(stopped, At(15, 11, 0, 0));
  EXPECT_TRUE(silent.calls.empty());
}

TEST(HeadsUpTest, ADailyScheduleIsNoticedEveryDay) {
  Harness h;
  RecordingNotifier notifier;
  Arm(h, notifier, "10:30:00", "", /*repeat=*/true);
  RunUntil(h, At(15, 10, 31, 0));
  ASSERT_FALSE(h.power.log.empty());
  Activate(h);  // the desktop after resuming: armed for tomorrow
  ASSERT_EQ(Ms(h.form->GetSchedule().Target()), At(16, 10, 30, 0));
  EXPECT_EQ(notifier.calls, (std::vector<std::string>{"show 将在 10:30 关机", "withdraw"}));

  // One minute before the second day's notice: the count is still the two calls of the first day,
  // so the next one must come from the new target.
  WakeAt(h, At(16, 10, 24, 0, 250));
  EXPECT_EQ(notifier.calls.size(), 2u);
  RunUntil(h, At(16, 10, 25, 0, 250));
  EXPECT_EQ(notifier.calls.back(), "show 将在 10:30 关机");
}

TEST(HeadsUpTest, AClickOnTheNoticeBringsTheWindowBackAndADismissalStaysDismissed) {
  Harness h;
  RecordingNotifier notifier;
  Arm(h, notifier, "10:30:00");
  // The window must be out of sight first, or finding it visible after the click would prove
  // nothing.
  ASSERT_TRUE(h.app.minimized || !h.form->window.Visible());
  RunUntil(h, At(15, 10, 25, 0, 250));
  h.form->Dispatch([&] { h.form->OnNoticeAction(NoticeAction::kOpen); });
  EXPECT_TRUE(h.form->window.Visible());
  EXPECT_TRUE(Armed(*h.form));

  // Once told that the notice is closed, the form no longer counts it as shown, so the target at
  // 10:30 brings no withdrawal. Opening the window did not withdraw it either.
  h.form->Dispatch([&] { h.form->OnNoticeClosed(); });
  RunUntil(h, At(15, 10, 30, 0, 250));
  EXPECT_EQ(notifier.calls, std::vector<std::string>{"show 将在 10:30 关机"})
      << "nothing left to withdraw";
}

// A lock or a command closes nothing: neither the notice nor the warning
// asks to save files, and a command's name its program.
TEST(HeadsUpTest, TheNoticeAndTheWarningSayWhatTheArmedActionDoes) {
  const struct {
    const char* action;
    const char* summary;
    const char* body;
    const char* warning_line;
  } rows[] = {
      {"1", "show 将在 10:30 关机", "请注意保存尚未保存的文件...",
       "离系统关机还有29秒,请注意保存尚未保存的文件..."},
      {"7", "show 将在 10:30 锁定", "屏幕将被锁定,程序保持打开。", "离锁定屏幕还有29秒。"},
      {"8", "show 将在 10:30 运行命令", "将运行 backup.sh。", "离运行 backup.sh 还有29秒。"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.action);
    Harness h;
    RecordingNotifier notifier;
    // Arm() is not used because it fixes SD=1 and leaves the warning off. The command is stored in
    // every row but matters only for action 8, whose texts give the file name without its
    // directory.
    h.PutIni(std::string("[CB]\nRBFS=1\nWarn=1\n[Set]\nRQ=2026/12/15\nSJ=10:30:00\nSD=") +
             row.action + "\nCommand=/usr/local/bin/backup.sh\n");
    h.timers.aimed_lateness_ms = 250;
    StartShown(h);
    h.form->AttachNotifier(notifier);
    Click(h, h.form->start_button);
    ASSERT_TRUE(Armed(*h.form));

    RunUntil(h, At(15, 10, 25, 0, 250));
    EXPECT_EQ(notifier.calls, std::vector<std::string>{row.summary});
    EXPECT_EQ(notifier.last.body, row.body);
    // At 10:29:30.250 there are 29.75 seconds left, and the warning shows whole seconds cut down,
    // hence 29 and not 30.
    RunUntil(h, At(15, 10, 29, 30, 250));
    ASSERT_TRUE(h.warn->window.Visible());
    EXPECT_EQ(h.warn->seconds_label.Caption(), row.warning_line);
  }
}

}  // namespace
}  // namespace kestrune
