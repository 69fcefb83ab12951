/*
 * Drives condition plans through the form with fake time and fake sources, from arming to the
 * power request. Scenarios write an ini file, show the form and arm a plan, then advance the
 * timers or change a source, and read the outcome from the captions, the warning window, the
 * dialog log and the power log. The end of a program is acted on at once, while away and quiet
 * time build up as the timers advance. With the warning on, a 30-second count stands between the
 * met conditions and the request. Sources must be set up before arming, which checks them and
 * refuses with a message.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/schedule/scenario_steps.h"

namespace kestrune {
namespace {

using namespace scenario;
using testing::ElementsAre;

// A condition plan of the keys given (section Set), shut down (1) unless
// they say otherwise, armed with the start button.
void ArmCondition(Harness& h, const std::string& set_keys, bool warn = false,
                  const std::string& options = "") {
  // The options go in before the Set header, so they land in section CB. They must end with a
  // newline, or that header would be joined to their last line.
  h.PutIni(std::string("[CB]\nWarn=") + (warn ? "1" : "0") + "\n" + options +
           "[Set]\nCondition=1\nSD=1\n" + set_keys);
  StartShown(h);
  Click(h, h.form->start_button);
}

std::string Line(const Harness& h) {
  return h.form->countdown_label.Caption();
}

TEST(ConditionScheduleTest, AProgramsEndIsCarriedOutAtOnceAndEndsThePlan) {
  Harness h;
  h.conditions.processes.Run(4242, "ffmpeg");
  ArmCondition(h, "WaitFor=1\nProgram=ffmpeg\n");
  ASSERT_TRUE(Armed(*h.form));
  EXPECT_TRUE(ArmedLook(*h.form));
  EXPECT_FALSE(h.form->GetSchedule().Status().target) << "no moment is known";
  EXPECT_EQ(h.form->target_pane.Caption(), "关机:条件满足时");
  h.timers.Advance(3000);
  EXPECT_EQ(Line(h), "等待 ffmpeg 结束");
  EXPECT_THAT(h.form->tray.HintLines(), ElementsAre(kTrayTitle, "等待 ffmpeg 结束"));
  EXPECT_TRUE(h.power.log.empty());

  // The extra 400 ms put the program's end between two ticks, so a request seen right away can
  // only come from the news itself.
  h.timers.Advance(400);
  h.conditions.processes.End(4242);
  EXPECT_THAT(h.power.log, ElementsAre("shutdown")) << "at the news, not at the next tick";
  EXPECT_EQ(Line(h), "条件已满足");
  h.timers.Advance(10000);
  EXPECT_THAT(h.power.log, ElementsAre("shutdown")) << "one request";
  EXPECT_TRUE(IdleLook(*h.form)) << "the plan ends after its request";
  Activate(h);
  EXPECT_TRUE(IdleLook(*h.form));
}

TEST(ConditionScheduleTest, WithTheWarningTheCountOfThirtySecondsComesFirst) {
  Harness h;
  h.conditions.processes.Run(7, "render");
  ArmCondition(h, "WaitFor=1\nProgram=7\n", /*warn=*/true);
  h.timers.Advance(2000);
  EXPECT_EQ(Line(h), "等待进程 7 结束");
  h.conditions.processes.End(7);
  EXPECT_TRUE(h.warn->window.Visible());
  EXPECT_EQ(h.warn->seconds_label.Caption(), WarnLine(30));
  EXPECT_TRUE(h.power.log.empty()) << "a tick that opens the count does not request";
  // The count opens at 30 and drops by one a second: 29 s later it shows 1, and the thirtieth
  // second makes the request.
  h.timers.Advance(29000);
  EXPECT_EQ(h.warn->seconds_label.Caption(), WarnLine(1));
  EXPECT_TRUE(h.power.log.empty());
  h.timers.Advance(1000);
  EXPECT_THAT(h.power.log, ElementsAre("shutdown"));
}

TEST(ConditionScheduleTest, AWarningTickedAfterTheRequestDoesNotRequestAgain) {
  Harness h;
  h.conditions.processes.Run(7, "render");
  ArmCondition(h, "WaitFor=1\nProgram=render\n");
  h.timers.Advance(1000);
  h.conditions.processes.End(7);
  ASSERT_THAT(h.power.log, ElementsAre("shutdown"));
  h.timers.Advance(1000);
  h.form->Dispatch([&] { h.form->GetSchedule().SetWarn(true); });
  // Longer than the 30-second count, so a warning wrongly opened by the switch would have run out
  // and left a second request in the log.
  h.timers.Advance(40000);
  EXPECT_FALSE(h.warn->window.Visible());
  EXPECT_THAT(h.power.log, ElementsAre("shutdown"));
  EXPECT_TRUE(IdleLook(*h.form));
}

TEST(ConditionScheduleTest, AwayIsDueAfterItsMinutesWithoutInputAndInputStartsTheCountAgain) {
  Harness h;
  ArmCondition(h, "WaitFor=2\nAwayMinutes=10\n");
  h.timers.Advance(3 * 60000);
  EXPECT_EQ(Line(h), "键盘鼠标无操作已 3/10 分钟");
  // The input comes at minute 5, so the count is at 9 of 10 at minute 14 and the plan is due at
  // minute 15, not at minute 10.
  h.timers.Advance(2 * 60000);
  h.conditions.input.Touch();
  h.timers.Advance(9 * 60000);
  EXPECT_TRUE(h.power.log.empty()) << "9 minutes since the input at minute 5";
  EXPECT_EQ(Line(h), "键盘鼠标无操作已 9/10 分钟");
  h.timers.Advance(60000);
  EXPECT_THAT(h.power.log, ElementsAre("shutdown"));
}

TEST(ConditionScheduleTest, AllOfWaitsForTheProgramAndTheQuietNetworkTogether) {
  Harness h;
  h.conditions.processes.Run(1, "wget");
  h.conditions.activity.network_bytes_per_second = 200 * 1024;
  // The mask 5 is 1 + 4, program and quiet, and both must hold. The network starts at 200 KB/s
  // against a limit of 50, so the first minute adds nothing to the quiet time.
  ArmCondition(h, "WaitFor=5\nProgram=wget\nQuietMinutes=2\nQuietNet=50\n");
  h.timers.Advance(60000);
  h.conditions.processes.End(1);
  EXPECT_TRUE(h.power.log.empty()) << "the network is still busy";
  EXPECT_EQ(Line(h), "等待 wget 结束；网络低于 50 KB/s 已 0/2 分钟");
  h.conditions.activity.network_bytes_per_second = 1024;
  // Quiet time runs from the first quiet reading, which can come up to a second after the traffic
  // drops. The 120 s needed are therefore checked as not yet reached after 119 s and as reached
  // after 121 s.
  h.timers.Advance(119000);
  EXPECT_TRUE(h.power.log.empty());
  h.timers.Advance(2000);
  EXPECT_THAT(h.power.log, ElementsAre("shutdown"));
  // The progress is read before the next tick, while the plan that has just made its request still
  // reports its conditions. Five seconds later the plan has ended and the list is empty.
  const std::vector<ConditionProgress> progress = h.form->GetSchedule().Status().conditions;
  ASSERT_EQ(progress.size(), 2u);
  EXPECT_TRUE(progress[0].Met());
  EXPECT_EQ(progress[1].needed_seconds, 120);
  EXPECT_GE(progress[1].held_seconds, 120);
  h.timers.Advance(5000);
  EXPECT_TRUE(h.form->GetSchedule().Status().conditions.empty())
      << "no progress once the plan has ended";
}

TEST(ConditionScheduleTest, APostponeWaitsItsMinutesAndThenChecksAgain) {
  Harness h;
  h.conditions.processes.Run(3, "backup");
  ArmCondition(h, "WaitFor=1\nProgram=backup\n", /*warn=*/true);
  h.timers.Advance(1000);
  h.conditions.processes.End(3);
  ASSERT_TRUE(h.warn->window.Visible());
  // Five seconds of the count are used up before the postpone. The count that opens after the 10
  // minutes must start at 30 again, not go on from 25.
  h.timers.Advance(5000);
  Click(h, h.warn->postpone_button);
  EXPECT_FALSE(h.warn->window.Visible());
  EXPECT_EQ(Line(h), "已推迟,10分0秒后再检查条件");
  h.timers.Advance(9 * 60000 + 59000);
  EXPECT_FALSE(h.warn->window.Visible());
  EXPECT_EQ(Line(h), "已推迟,0分1秒后再检查条件");
  h.timers.Advance(1000);
  EXPECT_TRUE(h.warn->window.Visible()) << "the program has stayed ended";
  EXPECT_EQ(h.warn->seconds_label.Caption(), WarnLine(30));
  h.timers.Advance(30000);
  EXPECT_THAT(h.power.log, ElementsAre("shutdown"));
}

TEST(ConditionScheduleTest, APostponeWhileWaitingHoldsTheChecksOffForItsMinutes) {
  Harness h;
  ArmCondition(h, "WaitFor=2\nAwayMinutes=1\n");
  h.timers.Advance(30000);
  bool moved = false;
  h.form->Dispatch([&] { moved = h.form->GetSchedule().Postpone(5) == PostponeResult::kMoved; });
  ASSERT_TRUE(moved);
  // Postponed at 0:30 for 5 minutes, the plan may not act before 5:30. At 4:30 the single away
  // minute is long over, so the postpone alone holds the request back.
  h.timers.Advance(4 * 60000);
  EXPECT_TRUE(h.power.log.empty()) << "away long enough, but postponed";
  h.timers.Advance(60000);
  EXPECT_THAT(h.power.log, ElementsAre("shutdown"));
}

TEST(ConditionScheduleTest, StopAndCancelEndTheWaitAndLaterNewsChangesNothing) {
  for (const bool cancel_the_warning : {false, true}) {
    SCOPED_TRACE(cancel_the_warning ? "cancel in the warning" : "stop while waiting");
    Harness h;
    h.conditions.processes.Run(5, "a");
    h.conditions.processes.Run(6, "b");
    ArmCondition(h, "WaitFor=1\nProgram=a\n", /*warn=*/cancel_the_warning);
    h.timers.Advance(2000);
    // The two cases differ in order: the cancel needs the program to end first, since that opens
    // the warning, while the stop comes before the end, so that the news reaches a plan no longer
    // armed.
    if (cancel_the_warning) {
      h.conditions.processes.End(5);
      ASSERT_TRUE(h.warn->window.Visible());
      Click(h, h.warn->cancel_button);
      EXPECT_FALSE(h.warn->window.Visible());
    } else {
      Click(h, h.form->stop_button);
      h.conditions.processes.End(5);
    }
    EXPECT_TRUE(IdleLook(*h.form));
    h.timers.Advance(60000);
    EXPECT_TRUE(h.power.log.empty());
    // Two programs run but the plan names one, so a single wait is counted. Ending the plan does
    // not drop it.
    EXPECT_EQ(h.conditions.processes.Waits(), 1) << "kept until the next arming";
  }
}

TEST(ConditionScheduleTest, ArmingIsRefusedWithTheReasonAndARunningPlanGoesOn) {
  struct Case {
    const char* keys;
    const char* box;
  };
  const Case cases[] = {
      {"WaitFor=0\n", "message: 没有选择要等待的条件,请至少选择一项!"},
      {"WaitFor=1\nProgram=vlc\n", "message: 没有正在运行的 vlc!"},
      {"WaitFor=1\nProgram=99\n", "message: 进程 99 没有在运行!"},
      {"WaitFor=4\nQuietDisk=5\n", "message: 无法读取本机的磁盘活动计数!"},
      {"WaitFor=8\n", "message: 现在没有正在播放的媒体!"},
  };
  for (const Case& c : cases) {
    Harness h;
    // Both must be set before ArmCondition, because the click on start inside it is what checks
    // the sources.
    h.conditions.activity.disk_available = false;
    h.conditions.playback.playing = false;
    ArmCondition(h, c.keys);
    EXPECT_THAT(h.dialogs.log, ElementsAre(c.box)) << c.keys;
    EXPECT_TRUE(IdleLook(*h.form)) << c.keys;
  }

  Harness h;
  h.PutIni("[CB]\nRBFS=0\n[Set]\nFZ=30\n");
  StartShown(h);
  Click(h, h.form->start_button);
  ASSERT_TRUE(Armed(*h.form));
  // This plan is handed to the schedule directly while a countdown runs. Conditions have no target
  // moment, so a target still present afterwards shows that the refused plan did not replace the
  // countdown.
  h.form->Dispatch([&] {
    Plan plan;
    plan.timing = Timing::kCondition;
    Condition away;
    away.kind = ConditionKind::kUserAway;
    away.minutes = 5;
    plan.conditions = {away};
    h.conditions.input.available = false;
    h.form->GetSchedule().Arm(plan);
  });
  EXPECT_THAT(h.dialogs.log, ElementsAre("message: 无法得知本会话的键盘鼠标空闲时间!"));
  EXPECT_TRUE(h.form->GetSchedule().Status().target) << "the countdown armed before goes on";
}

TEST(ConditionScheduleTest, OnlyTheStartFromTheLogonListArmsAConditionPlanOnActivation) {
  Harness h;
  h.arguments = {"au"};
  h.conditions.processes.Run(8, "job");
  // The file would suit a repeated three-minute countdown as well, so the checks below show that
  // the condition flag overrules both. The mask 3 is 1 + 2: the program must end and 5 minutes
  // must pass without input.
  h.PutIni(
      "[CB]\nCBCF=1\nAutoRun=1\n[Set]\nFZ=3\nCondition=1\nWaitFor=3\nProgram=job\n"
      "AwayMinutes=5\nSD=1\n");
  StartShown(h);
  EXPECT_TRUE(IdleLook(*h.form));
  Activate(h);
  ASSERT_TRUE(Armed(*h.form)) << "the start from the logon list arms it";
  // Any change of the options tells the schedule the repeat box again.
  h.form->Dispatch([&] { h.form->Set(SettingKey::kWarn, false); });
  EXPECT_FALSE(h.form->GetSchedule().Status().repeat_daily) << "it is carried out once";
  EXPECT_TRUE(h.dialogs.log.empty()) << "the short-countdown refusal is not for conditions";
  h.conditions.processes.End(8);
  // Four minutes, an activation, then one more make up the 5 away minutes. Had the activation
  // started the count again, nothing would be due yet at the end of the fifth.
  h.timers.Advance(4 * 60000);
  Activate(h);
  h.timers.Advance(60000);
  EXPECT_THAT(h.power.log, ElementsAre("shutdown")) << "the count went on through the activation";
  h.timers.Advance(10000);
  Activate(h);
  EXPECT_TRUE(IdleLook(*h.form)) << "carried out, it is not armed again";
}

TEST(ConditionScheduleTest, AnActivationLeavesAWaitingPlanOfACommandAlone) {
  Harness h;
  h.PutIni("[CB]\nRBFS=0\nCBCF=1\n[Set]\nFZ=30\nSD=1\n");
  StartShown(h);
  Condition away;
  away.kind = ConditionKind::kUserAway;
  away.minutes = 2;
  // The plan comes from a command and not from the ini, which holds a countdown. An activation
  // that went by the stored settings would put that countdown in its place and give the schedule a
  // target.
  h.form->Dispatch([&] { h.form->StartPlan(h.form->ConditionPlan({away})); });
  ASSERT_TRUE(Armed(*h.form));
  h.timers.Advance(60000);
  Activate(h);
  EXPECT_FALSE(h.form->GetSchedule().Status().target) << "not replaced by the stored countdown";
  // The second minute completes the 2 away minutes, counted from the start of the plan and not
  // from the activation halfway.
  h.timers.Advance(60000);
  EXPECT_THAT(h.power.log, ElementsAre("shutdown"));
}

}  // namespace
}  // namespace kestrune
