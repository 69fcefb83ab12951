/*
 * Starts the program with an administrator's policy laid over a user's settings file and checks
 * what the window, the schedule, the warning, the notice and the commands then allow. StartWith
 * puts both in place before the start, and LockedControl recognises a control closed by policy.
 * The tests follow a mandatory value from the policy to the controls and on to the armed plan, and
 * often compare the user's file to see that it did not leak there. Time is the harness's clock,
 * which starts at 10:00 on 15 December 2026 and is moved on by RunUntil.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/commands/status_text.h"
#include "core/program/program_commands.h"
#include "tests/core/schedule/scenario_steps.h"
#include "tests/support/fake_alerts.h"

namespace kestrune {
namespace {

using namespace scenario;

constexpr PolicyLevel kMandatory = PolicyLevel::kMandatory;
constexpr PolicyLevel kRecommended = PolicyLevel::kRecommended;
// The hint on each locked control, and also the message shown when closing the window is refused.
constexpr const char* kLocked = "设置由管理员指定";

// A countdown of 30 minutes with the warning off, as the user left it.
constexpr const char* kUsersIni = "[CB]\nRBFS=0\nWarn=0\n[Set]\nFZ=30\nSD=1\n";

// The policy has to be set before StartShown, so that the very first reading of the settings
// already has it on top of the user's file.
void StartWith(Harness& h, std::vector<PolicyValue> policy, const std::string& ini = kUsersIni) {
  h.PutIni(ini);
  h.policy.values = std::move(policy);
  StartShown(h);
}

// Being disabled is not enough: a control may also be closed for the computer's own reasons, and
// then it carries a different hint.
bool LockedControl(const Control& control) {
  return !control.Enabled() && control.Hint() == kLocked;
}

TEST(PolicyProgramTest, MandatoryKeysLockTheirControlsAndNeverReachTheUsersFile) {
  Harness h;
  StartWith(h, {{"FZ", "90", kMandatory},
                {"SD", "3", kMandatory},
                {"CBCF", "1", kRecommended},
                {"Warn", "1", kRecommended}});
  MainForm& f = *h.form;
  // The policy's 90 is shown, while the user's 30 stays in the file.
  EXPECT_EQ(f.minutes_edit.IntValue(), 90);
  EXPECT_TRUE(LockedControl(f.minutes_edit));
  EXPECT_TRUE(f.restart_button.Checked());
  // SD names one action, but the whole group is locked. A radio button left open would let the
  // user move away from the chosen one.
  for (const Control* button : {&f.shut_down_button, &f.restart_button, &f.hibernate_button}) {
    EXPECT_TRUE(LockedControl(*button));
  }
  // Recommended: the default the user may change; the user's Warn=0 wins.
  EXPECT_TRUE(f.repeat_box.Checked());
  EXPECT_TRUE(f.repeat_box.Enabled());
  EXPECT_FALSE(f.warn_box.Checked());
  EXPECT_TRUE(f.countdown_mode_button.Enabled());
  EXPECT_EQ(h.Ini(), kUsersIni) << "reading under policy writes nothing";

  // A change of another key saves that key alone; the recommended value
  // becomes the user's when the user changes it.
  Toggle(h, f.warn_box);
  // The recommended value has it on, so the first toggle turns it off and the second on again. The
  // file ends with CBCF=1, now as the user's own choice, while FZ=30 and SD=1 are untouched.
  Toggle(h, f.repeat_box);
  Toggle(h, f.repeat_box);
  EXPECT_EQ(h.Ini(), "[CB]\nRBFS=0\nWarn=1\nCBCF=1\n[Set]\nFZ=30\nSD=1\n");

  // What arms is the administrator's minutes and action.
  Click(h, f.start_button);
  const ScheduleStatus status = f.GetSchedule().Status();
  EXPECT_EQ(status.action, ActionKind::kRestart);
  // 90 minutes are 5400 seconds. The user's 30 would give 1800.
  EXPECT_EQ(status.seconds_left, 90 * 60);
}

// A locked editor of a condition stays locked when its box is ticked, and a
// locked choice of conditions fixes all three timing choices.
TEST(PolicyProgramTest, ConditionLocksOutlastTheBoxesAroundThem) {
  Harness h;
  StartWith(h, {{"Condition", "1", kMandatory}, {"Program", "backup", kMandatory}},
            "[CB]\nRBFS=1\n[Set]\nWaitFor=1\n");
  MainForm& f = *h.form;
  EXPECT_TRUE(f.condition_mode_button.Checked());
  for (const Control* button :
       {&f.date_mode_button, &f.countdown_mode_button, &f.condition_mode_button}) {
    EXPECT_TRUE(LockedControl(*button)) << button->Name();
  }
  EXPECT_EQ(f.program_edit.Text(), "backup");
  EXPECT_TRUE(LockedControl(f.program_edit));
  // WaitFor=1 starts with this box ticked. Unticking and ticking it would normally close and
  // reopen the editor, which is where a lock could get lost.
  Toggle(h, f.wait_program_box);
  Toggle(h, f.wait_program_box);
  EXPECT_TRUE(LockedControl(f.program_edit));
  Toggle(h, f.wait_away_box);
  EXPECT_TRUE(f.away_minutes_edit.Enabled()) << "what the policy left alone opens";

  // A countdown from the command line would leave the administrator's choice.
  const CommandReply arm = h.program->Commands().Arm(ArmOrder{{}, 5, {}, {}, {}});
  // The command is refused as a whole: exit code 1, the key that stands in the way named in the
  // reply, and no change to the choice or the schedule.
  EXPECT_EQ(arm.exit_code, 1);
  EXPECT_EQ(arm.text, "the administrator's policy sets Condition");
  EXPECT_FALSE(f.GetSchedule().Status().armed);
  EXPECT_TRUE(f.condition_mode_button.Checked());
}

TEST(PolicyProgramTest, ALockAndTheComputersOwnLimitsOnTheActionRadiosDoNotUndoEachOther) {
  Harness h;
  // Set before the start, so the window finds suspend missing from the beginning.
  h.capabilities.answers[ActionKind::kSuspend] = Availability::kUnavailable;
  StartWith(h, {{"SD", "3", kMandatory}});
  MainForm& f = *h.form;
  // Asks for the computer's limits to be shown again, on top of the lock. Restart is available
  // here, so this could wrongly reopen its button.
  f.ShowActionAvailability();
  EXPECT_TRUE(LockedControl(*f.ActionButton(ActionKind::kRestart))) << "the lock stays";

  // An empty policy lifts the lock. Restart opens and loses its hint, while suspend falls back to
  // the computer's reason.
  h.policy.Change({});
  EXPECT_TRUE(f.ActionButton(ActionKind::kRestart)->Enabled());
  EXPECT_EQ(f.ActionButton(ActionKind::kRestart)->Hint(), "");
  const RadioButton& suspend = *f.ActionButton(ActionKind::kSuspend);
  EXPECT_FALSE(suspend.Enabled()) << "unlocked, the computer still lacks it";
  EXPECT_EQ(suspend.Hint(), "此计算机没有待机功能,到时只会休眠或什么也不做。");

  h.policy.Change({{"FZ", "90", kMandatory}});
  EXPECT_FALSE(suspend.Enabled()) << "a lock elsewhere leaves it as the computer has it";
}

TEST(PolicyProgramTest, ALockedTimeThatHasPassedIsNoRepairOfTheUsersFile) {
  // 10:00 today: a one-off moment at 09:00 is repaired to now at start, but
  // not when it is the administrator's.
  const std::string users = "[CB]\nRBFS=1\nCBCF=0\n[Set]\nRQ=2026/12/15\nSJ=08:00:00\n";
  Harness h;
  StartWith(h, {{"SJ", "09:00:00", kMandatory}}, users);
  // Compared byte for byte: neither the policy's 09:00 nor a repaired time may be written over the
  // user's 08:00.
  EXPECT_EQ(h.Ini(), users);
  EXPECT_EQ(h.form->settings.time_text, "09:00:00");
  EXPECT_TRUE(LockedControl(h.form->time_picker));
}

TEST(PolicyProgramTest, WithoutStopTheWindowTheWarningTheNoticeAndTheCommandsCannotStop) {
  Harness h;
  RecordingNotifier notifier;
  StartWith(h, {{"AllowStop", "0", kMandatory}, {"Notify", "10", kMandatory}},
            "[CB]\nRBFS=0\nWarn=1\n[Set]\nFZ=15\n");
  h.form->AttachNotifier(notifier);
  MainForm& f = *h.form;
  Click(h, f.start_button);
  ASSERT_TRUE(Armed(f));
  EXPECT_TRUE(LockedControl(f.stop_button));
  Click(h, f.stop_button);
  // Calls the handler directly, as a click on an old notice would. The locked button alone does
  // not prove that this way is closed too.
  h.form->Dispatch([&] { h.form->OnNoticeAction(NoticeAction::kCancel); });
  EXPECT_TRUE(Armed(f));

  // The countdown of 15 minutes ends at 10:15 and the notice is due 10 minutes earlier, at 10:05.
  // One second more lets it appear.
  RunUntil(h, At(15, 10, 5, 1));
  ASSERT_FALSE(notifier.calls.empty());
  EXPECT_EQ(notifier.last.cancel_label, "") << "no cancel action on the notice";
  EXPECT_EQ(notifier.last.postpone_label, "推迟10分钟");

  const CommandReply stop = h.program->Commands().Stop();
  EXPECT_EQ(stop.exit_code, 1);
  EXPECT_EQ(stop.text, "the administrator's policy does not let the plan be stopped");
  const CommandReply arm = h.program->Commands().Arm(ArmOrder{{}, 5, {}, {}, {}});
  EXPECT_EQ(arm.exit_code, 1) << "arming anew would stop the plan";

  // Starts as true, so the window must refuse by setting it to false.
  bool can_close = true;
  f.CloseQuery(can_close);
  EXPECT_FALSE(can_close);
  EXPECT_EQ(h.dialogs.log.back(), std::string("message: ") + kLocked);

  RunUntil(h, At(15, 10, 14, 45));
  ASSERT_TRUE(h.warn->window.Visible());
  EXPECT_TRUE(LockedControl(h.warn->cancel_button));
  // The warning's cancel is also called past its locked button, and the warning must stay open.
  h.form->Dispatch([&] { h.warn->OnCancel(); });
  EXPECT_TRUE(h.warn->window.Visible());
  // After all the refused attempts the plan still runs at its time, exactly once.
  RunUntil(h, At(15, 10, 15, 2));
  EXPECT_EQ(h.power.log, std::vector<std::string>{"shutdown"});
}

TEST(PolicyProgramTest, PostponesAreCountedPerOccurrenceAndCutToTheLongestAllowed) {
  Harness h;
  StartWith(h, {{"MaxPostpones", "2", kMandatory}, {"MaxPostponeMinutes", "5", kMandatory}},
            "[CB]\nRBFS=0\nWarn=1\n[Set]\nFZ=1\nSnooze=10\n");
  MainForm& f = *h.form;
  ProgramCommands& commands = h.program->Commands();
  Click(h, f.start_button);
  // The user's snooze of 10 is cut to the allowed 5, and the button's caption says so.
  EXPECT_EQ(h.warn->postpone_button.Caption(), "推迟5分钟");

  // A command asking for too much is refused, not shortened. It also uses up none of the two
  // postpones, as the two that follow both succeed.
  const CommandReply too_long = commands.Postpone(10);
  EXPECT_EQ(too_long.exit_code, 1);
  EXPECT_EQ(too_long.text, "the administrator's policy allows postpones of at most 5 minutes");
  EXPECT_EQ(commands.Postpone(5).exit_code, 0);

  // The warning's button moves by the allowed five minutes, not the snooze ten.
  const std::int64_t target = Ms(f.GetSchedule().Target());
  // Target is read after the first postpone. The warning is open 20 seconds before it.
  RunUntil(h, target - 20000);
  ASSERT_TRUE(h.warn->window.Visible());
  Click(h, h.warn->postpone_button);
  EXPECT_EQ(Ms(f.GetSchedule().Target()), target + 5 * 60000);
  EXPECT_EQ(f.GetSchedule().PostponesLeft(), 0);
  EXPECT_NE(StatusJson(commands.Status()).find("\"postpones_left\":0"), std::string::npos);

  // Even one minute is too much now, since the count and not the length is the limit.
  const CommandReply third = commands.Postpone(1);
  EXPECT_EQ(third.exit_code, 1);
  EXPECT_EQ(third.text, "the administrator's policy allows no more postpones of this occurrence");
  RunUntil(h, target + 5 * 60000 - 20000);
  ASSERT_TRUE(h.warn->window.Visible());
  // Only postponing is locked; the cancel button next to it is still used below.
  EXPECT_TRUE(LockedControl(h.warn->postpone_button));

  // A new arming has its own postpones.
  Click(h, h.warn->cancel_button);
  Click(h, f.start_button);
  EXPECT_EQ(f.GetSchedule().PostponesLeft(), 2);
}

TEST(PolicyProgramTest, RequiredWarningLocksTheWarningOn) {
  Harness h;
  StartWith(h, {{"RequireWarning", "1", kMandatory}}, "[CB]\nRBFS=0\nWarn=0\n[Set]\nFZ=1\n");
  EXPECT_TRUE(h.form->warn_box.Checked());
  EXPECT_TRUE(LockedControl(h.form->warn_box));
  Click(h, h.form->start_button);
  // The one minute ends at 10:01, so the warning is due about 20 seconds before. The user's Warn=0
  // would have kept it away.
  RunUntil(h, At(15, 10, 0, 40, 250));
  EXPECT_TRUE(h.warn->window.Visible());
  EXPECT_TRUE(h.power.log.empty());
}

// Tuesday 15 December 2026, 10:00: the administrator's plan suspends at
// 22:00 on weekdays. The user's own countdown is never armed.
TEST(PolicyProgramTest, TheAdministratorsWeeklyPlanArmsAtStartAndAgainAfterEachOccurrence) {
  Harness h;
  std::vector<std::int64_t> requests;
  // Notes the time of each request to the power fake, so that a whole week can be compared in one
  // list.
  h.power.on_request = [&](const std::string&) { requests.push_back(h.clock.ms()); };
  StartWith(h,
            {{"PlanAction", "5", kMandatory},
             {"PlanTime", "22:00", kMandatory},
             {"PlanDays", "31", kMandatory},
             {"MaxPostpones", "1", kMandatory}},
            "[CB]\nRBFS=0\nAutoRun=1\nCBCF=1\n[Set]\nFZ=3\n");
  MainForm& f = *h.form;
  ASSERT_TRUE(Armed(f)) << "armed at start, without a press";
  EXPECT_EQ(Ms(f.GetSchedule().Target()), At(15, 22, 0, 0));
  EXPECT_TRUE(h.dialogs.log.empty()) << "no short-countdown refusal for the plan";
  EXPECT_TRUE(LockedControl(f.countdown_mode_button));
  EXPECT_TRUE(LockedControl(f.condition_mode_button)) << "the plan is a moment";
  EXPECT_TRUE(LockedControl(f.suspend_button));
  EXPECT_TRUE(LockedControl(f.DayToggle(std::chrono::Saturday)));
  EXPECT_FALSE(f.DayToggle(std::chrono::Saturday).Checked()) << "the plan's days are shown";
  // A countdown from the command line would replace the administrator's plan, so it is refused.
  EXPECT_EQ(h.program->Commands().Arm(ArmOrder{{}, 5, {}, {}, {}}).exit_code, 1);

  // Coming back to the window keeps the occurrence as it is, postponed.
  ASSERT_EQ(h.program->Commands().Postpone(5).exit_code, 0);
  Activate(h);
  EXPECT_EQ(Ms(f.GetSchedule().Target()), At(15, 22, 5, 0));
  // The one allowed postpone is used up, and coming back to the window must not give it back.
  EXPECT_EQ(f.GetSchedule().PostponesLeft(), 0);

  // Runs through a full week. The first request comes at 22:05 because of the postpone, the later
  // ones at 22:00, and Saturday 19 and Sunday 20 December are left out because PlanDays=31 covers
  // Monday to Friday.
  RunUntil(h, At(22, 23, 0, 0));
  EXPECT_EQ(requests,
            (std::vector<std::int64_t>{At(15, 22, 5, 0), At(16, 22, 0, 0), At(17, 22, 0, 0),
                                       At(18, 22, 0, 0), At(21, 22, 0, 0), At(22, 22, 0, 0)}));
  EXPECT_TRUE(Armed(f));
  EXPECT_EQ(Ms(f.GetSchedule().Target()), At(23, 22, 0, 0));
  EXPECT_EQ(h.Ini(), "[CB]\nRBFS=0\nAutoRun=1\nCBCF=1\n[Set]\nFZ=3\n");

  // Stopped where stopping is allowed, the occurrence is skipped, not the plan.
  Click(h, f.stop_button);
  // Stopping arms the next occurrence at once: Wednesday the 23rd is dropped and the plan stands
  // at Thursday the 24th.
  EXPECT_TRUE(Armed(f));
  EXPECT_EQ(Ms(f.GetSchedule().Target()), At(24, 22, 0, 0));
  // The command line's stop does the same, and says it is done.
  EXPECT_EQ(h.program->Commands().Stop().exit_code, 0);
  EXPECT_EQ(Ms(f.GetSchedule().Target()), At(25, 22, 0, 0)) << "Thursday's skipped";
}

TEST(PolicyProgramTest, APolicyChangedWhileRunningIsObeyedAtOnce) {
  Harness h;
  StartWith(h, {{"FZ", "90", kMandatory}});
  MainForm& f = *h.form;
  ASSERT_TRUE(LockedControl(f.minutes_edit));

  // The policy is withdrawn while the program runs, without a restart or any action by the user.
  h.policy.Change({});
  EXPECT_TRUE(f.minutes_edit.Enabled());
  EXPECT_EQ(f.minutes_edit.Hint(), "");
  EXPECT_EQ(f.minutes_edit.IntValue(), 30) << "back to the user's own value";
  // Lifting the policy gives back the user's settings but does not start their countdown.
  EXPECT_FALSE(Armed(f));

  h.policy.Change({{"PlanAction", "1", kMandatory},
                   {"PlanTime", "23:30", kMandatory},
                   {"AllowStop", "0", kMandatory}});
  ASSERT_TRUE(Armed(f)) << "a new plan arms";
  EXPECT_EQ(Ms(f.GetSchedule().Target()), At(15, 23, 30, 0));
  EXPECT_TRUE(LockedControl(f.stop_button));

  // The plan replaces the one armed for 23:30 instead of waiting for it. AllowStop is no longer in
  // the policy, so the stop button opens again.
  h.policy.Change({{"PlanAction", "1", kMandatory}, {"PlanTime", "21:00", kMandatory}});
  ASSERT_TRUE(Armed(f));
  EXPECT_EQ(Ms(f.GetSchedule().Target()), At(15, 21, 0, 0)) << "the changed plan, from now";
  EXPECT_TRUE(f.stop_button.Enabled());
  // Three changes of policy have passed over the window, and the user's file is still as it was at
  // the start.
  EXPECT_EQ(h.Ini(), kUsersIni);
}

}  // namespace
}  // namespace kestrune
