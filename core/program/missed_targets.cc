#include "core/program/missed_targets.h"

#include "core/alerts/notice_text.h"
#include "core/schedule/moment_trigger.h"

namespace kestrune {
namespace {

// The word of a resume reaches the program a moment after its first tick at
// most; a late stop longer ago than this was no sleep's doing.
constexpr double kResumeWordDelayDays = 60.0 / kSecondsPerDay;

}  // namespace

MissedTargets::MissedTargets(Services services) : services_(std::move(services)) {
  schedule_changes_ = services_.schedule.AddListener(*this);
  ScheduleChanged();
}

std::optional<MissedTargets::ArmedPlan> MissedTargets::UnrequestedPlan() const {
  const Schedule& schedule = services_.schedule;
  const ScheduleStatus status = schedule.Status();
  // An open warning carries the plan out at the end of its count.
  if (!status.armed || !status.target || schedule.WarningOpen() || schedule.ArmingRequested())
    return std::nullopt;
  // A repeated countdown counts from each start of the program, not from a
  // resume: only a daily moment comes again.
  const bool daily = status.repeat_daily && schedule.ArmedTiming() == Timing::kMoment;
  return ArmedPlan{*status.target, schedule.ActionName(), daily, status.warn};
}

bool MissedTargets::BeyondReach(const ArmedPlan& plan, DateTime now) {
  if (!(plan.target < now)) return false;
  const std::int64_t late = WholeSecondsBetween(now, plan.target);
  return late >= kFiringWindowSeconds && !(plan.warn && late <= kWarningLeadSeconds);
}

void MissedTargets::ScheduleChanged() {
  if (services_.schedule.Status().armed) {
    armed_ = UnrequestedPlan();
    late_stopped_.reset();
    return;
  }
  const DateTime now = services_.clock.Now();
  // The late stop: the tick after a sleep may yet hand the plan to the
  // warning or request it, which the resume then finds.
  if (armed_ && !services_.schedule.WarningCancelled() && armed_->target < now &&
      WholeSecondsBetween(now, armed_->target) > kLateStopSeconds) {
    late_stopped_ = armed_;
    late_stopped_at_ = now;
  } else {
    late_stopped_.reset();
  }
  armed_.reset();
}

void MissedTargets::GoingToSleep() {
  asleep_since_ = services_.clock.Now();
}

void MissedTargets::Resumed() {
  const DateTime now = services_.clock.Now();
  const Schedule& schedule = services_.schedule;
  if (const std::optional<ArmedPlan> plan = UnrequestedPlan(); plan && BeyondReach(*plan, now)) {
    Missed(*plan, /*still_armed=*/true, now);
  } else if (late_stopped_ && now - late_stopped_at_ <= kResumeWordDelayDays &&
             !schedule.ArmingRequested() && !schedule.WarningOpen() && !schedule.Status().armed) {
    const ArmedPlan stopped = *late_stopped_;
    Missed(stopped, /*still_armed=*/false, now);
  }
  late_stopped_.reset();
  asleep_since_.reset();
}

void MissedTargets::Missed(const ArmedPlan& plan, bool still_armed, DateTime now) {
  late_stopped_.reset();
  // The plan's turn first: a stop or a re-arm withdraws the notice shown
  // before it, and this one is to stay; and the line that says why comes
  // last in the log, where the status reads it.
  bool armed_again = false;
  if (plan.daily) {
    services_.rearm_daily();
    armed_again = services_.schedule.Status().armed;
  } else if (still_armed) {
    services_.schedule.Stop();
  }
  std::string slept = "missed while the computer slept";
  if (asleep_since_) slept += " from " + OutcomeMoment(*asleep_since_);
  services_.log.Write(slept + " until " + OutcomeMoment(now) + ": " + plan.action_name + " at " +
                      OutcomeMoment(plan.target) +
                      (armed_again ? ", armed again for its next day" : ""));
  services_.notifier.Show(
      MissedNotice(plan.target, now, plan.action_name, services_.locale, services_.texts));
}

}  // namespace kestrune
