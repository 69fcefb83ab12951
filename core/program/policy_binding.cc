#include <chrono>
#include <string>
#include <vector>

#include "core/base/date_time.h"
#include "core/base/time_zone.h"
#include "core/program/heads_up_follower.h"  // the destructor deletes one
#include "core/program/main_form.h"
#include "core/schedule/next_occurrence.h"
#include "core/schedule/postpone.h"
#include "core/schedule/warning_form.h"

namespace kestrune {
namespace {

std::string Number(std::int32_t value) {
  return std::to_string(value);
}

}  // namespace

MainForm::~MainForm() = default;

Policy MainForm::ReadPolicy(const std::vector<PolicyValue>& values) const {
  Policy policy(values);
  if (const std::optional<AdministratorPlan>& plan = policy.Plan()) {
    // The plan is a daily moment on its days; the window shows it on the
    // controls it fixes, locked, and the user's own plan cannot be armed.
    const DateTime time = EncodeTime(plan->minutes_of_day / 60, plan->minutes_of_day % 60, 0);
    policy.Impose(SettingKey::kConditionMode, "0");
    policy.Impose(SettingKey::kDateMode, "1");
    policy.Impose(SettingKey::kRepeatDaily, "1");
    policy.Impose(SettingKey::kTime, texts_.TimeToText(time));
    policy.Impose(SettingKey::kAction, Number(static_cast<std::int32_t>(plan->action)));
    policy.Impose(SettingKey::kDays, Number(plan->days));
    policy.Impose(SettingKey::kWarn, plan->warn || policy.Limits().require_warning ? "1" : "0");
  }
  return policy;
}

void MainForm::ShowPolicy() {
  const std::string locked_hint = user_texts_[Text::kSetByAdministrator];
  // A control the policy never locked is left as it is: other reasons (the
  // computer lacks the action) may have disabled it.
  auto show = [&](Control& control, bool locked) {
    const bool was_locked = locked_by_policy_.erase(&control) > 0;
    if (locked) {
      control.SetEnabled(false);
      control.SetHint(locked_hint);
      locked_by_policy_.insert(&control);
    } else if (was_locked) {
      control.SetEnabled(true);
      control.SetHint("");
    }
  };
  auto show_key = [&](SettingKey key, std::initializer_list<Control*> controls) {
    for (Control* control : controls) show(*control, policy_.Locked(key));
  };
  // Either key fixes the choice among all three.
  const bool timing_locked =
      policy_.Locked(SettingKey::kDateMode) || policy_.Locked(SettingKey::kConditionMode);
  for (Control* button : std::initializer_list<Control*>{&date_mode_button, &countdown_mode_button,
                                                         &condition_mode_button})
    show(*button, timing_locked);
  show_key(SettingKey::kWaitFor,
           {&wait_program_box, &wait_away_box, &wait_quiet_box, &wait_playback_box});
  show_key(SettingKey::kProgram, {&program_edit});
  show_key(SettingKey::kAwayMinutes, {&away_minutes_edit});
  show_key(SettingKey::kQuietMinutes, {&quiet_minutes_edit});
  show_key(SettingKey::kQuietCpu, {&quiet_cpu_edit});
  show_key(SettingKey::kQuietNetwork, {&quiet_network_edit});
  show_key(SettingKey::kRepeatDaily, {&repeat_box});
  show_key(SettingKey::kTime, {&time_picker});
  show_key(SettingKey::kMinutes, {&minutes_edit});
  show_key(SettingKey::kWarn, {&warn_box});
  for (ToggleButton& toggle : day_toggles) show(toggle, policy_.Locked(SettingKey::kDays));
  show_key(SettingKey::kCommand, {&command_edit, &command_browse_button});
  show_key(SettingKey::kCommandArgs, {&command_args_edit});
  const bool actions_were_locked = locked_by_policy_.count(ActionButton(ActionKind::kShutDown)) > 0;
  for (const ActionEntry& action : ActionTable()) {
    // An action without a radio of its own is chosen elsewhere.
    if (RadioButton* button = ActionButton(action.kind)) {
      show(*button, policy_.Locked(SettingKey::kAction));
    }
  }
  const bool actions_unlocked = actions_were_locked && !policy_.Locked(SettingKey::kAction);
  show(stop_button, !policy_.Limits().allow_stop);
  // An editor given back is for its own choice only; playback stays off where
  // the session cannot tell, also at start, which shows the policy first.
  ShowCommandRow();
  ShowConditionEditors();
  ShowPlaybackAvailability();
  if (actions_unlocked && action_availability_shown_) ShowActionAvailability();

  schedule.SetLimits(policy_.Limits());
  if (warning_form_) {
    warning_form_->SetSnoozeMinutes(
        PostponeMinutes(alert_settings.snooze_minutes, schedule.Limits()));
  }
  if (!policy_.Plan()) {
    plan_keeper_.reset();
  } else if (!plan_keeper_) {
    plan_keeper_ = std::make_unique<AdministratorsPlanKeeper>(
        schedule, [this] { Dispatch([this] { RearmAdministratorsPlan(); }); });
  }
}

void MainForm::WatchPolicy() {
  if (services_.policy == nullptr) return;
  policy_watch_ =
      services_.policy->WatchChanges([this] { Dispatch([this] { OnPolicyChanged(); }); });
}

void MainForm::OnPolicyChanged() {
  // A start-up an error stopped obeys nothing more, as it saves nothing more.
  if (loading_ || services_.policy == nullptr) return;
  Policy next = ReadPolicy(services_.policy->Read());
  if (next == policy_) return;
  const std::optional<AdministratorPlan> old_plan = policy_.Plan();
  // The next plan arms from now, not after the old plan's moment.
  plan_keeper_.reset();
  policy_ = std::move(next);
  loading_ = true;
  LoadSettings();
  loading_ = false;
  if (policy_.Plan() != old_plan && schedule.Status().armed) {
    // The plan armed was the old policy's (or, for a new plan, the user's).
    schedule.Stop();
  }
  ShowPolicy();
  ArmAdministratorsPlan();
}

void MainForm::ArmAdministratorsPlan() {
  if (!policy_.Plan() || schedule.Status().armed) return;
  StartSchedule();
}

void MainForm::RearmAdministratorsPlan() {
  const std::optional<AdministratorPlan>& plan = policy_.Plan();
  if (!plan) return;
  // Stopped before its moment came, the occurrence is over all the same: the
  // next one is the first after it, not the same one again.
  const DateTime last = schedule.Target();
  const DateTime after = last + 1.0 / kSecondsPerDay;
  if (services_.clock.Now() >= after) {
    StartSchedule();
    return;
  }
  const std::optional<Occurrence> next =
      NextOccurrence(std::chrono::minutes(plan->minutes_of_day), WeekdaySet::FromBits(plan->days),
                     WallFromDateTime(after), services_.clock.Zone());
  if (!next) return;
  Plan once = PlanFromSettings(settings, texts_);
  once.repeat = false;
  once.moment = DateTimeFromWall(next->at);
  schedule.Arm(once);
}

std::optional<std::string> MainForm::LockedBy(const PlanChange& change) const {
  std::vector<SettingKey> touched;
  auto differs = [&](SettingKey key, bool different) {
    if (different && policy_.Locked(key)) touched.push_back(key);
  };
  // A moment or a countdown ends a choice of conditions.
  if (change.moment || change.minutes) {
    differs(SettingKey::kConditionMode, settings.condition_mode);
  }
  if (change.moment) {
    differs(SettingKey::kDateMode, !settings.date_mode);
    differs(SettingKey::kTime, texts_.TimeToText(*change.moment) != settings.time_text);
  }
  if (change.minutes) {
    differs(SettingKey::kDateMode, settings.date_mode);
    differs(SettingKey::kMinutes, *change.minutes != settings.minutes);
  }
  if (change.action) differs(SettingKey::kAction, *change.action != settings.action);
  if (change.warn) differs(SettingKey::kWarn, *change.warn != settings.warn);
  if (change.repeat) differs(SettingKey::kRepeatDaily, *change.repeat != settings.repeat_daily);
  if (change.days) differs(SettingKey::kDays, change.days->Bits() != settings.days);
  if (touched.empty()) return std::nullopt;
  return SettingsKeyOf(touched.front()).key;
}

}  // namespace kestrune
