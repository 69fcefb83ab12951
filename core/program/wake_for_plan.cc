#include "core/program/wake_for_plan.h"

#include "core/schedule/moment_trigger.h"

namespace kestrune {

WakeForPlan::WakeForPlan(Services services) : services_(std::move(services)) {
  schedule_changes_ = services_.schedule.AddListener(*this);
  ScheduleChanged();
}

WakeForPlan::~WakeForPlan() {
  Cancel();
}

void WakeForPlan::Cancel() {
  if (!set_for_) return;
  set_for_.reset();
  services_.timer.Cancel();
}

void WakeForPlan::ScheduleChanged() {
  const Schedule& schedule = services_.schedule;
  const ScheduleStatus status = schedule.Status();
  // Once requested, the plan needs no waking: it has been carried out.
  if (!services_.settings.wake_to_run || !status.armed || !status.target ||
      schedule.ArmingRequested()) {
    return Cancel();
  }
  const int lead = kLeadSeconds + (status.warn ? static_cast<int>(kWarningLeadSeconds) : 0);
  const DateTime wake = *status.target - lead / kSecondsPerDay;
  if (set_for_ == wake) return;
  // Due in less than the lead: the computer is awake now and stays so.
  if (wake <= services_.clock.Now()) return Cancel();

  const WakeTimerResult result = services_.timer.Set(wake);
  switch (result.kind) {
    case WakeTimerResult::Kind::kSet:
      set_for_ = wake;
      services_.log.Write("wake timer set for " + OutcomeMoment(wake));
      return;
    case WakeTimerResult::Kind::kNotAllowed:
      set_for_.reset();
      services_.log.Write("wake timer not set: the power plan allows no wake timers");
      // Within the heads-up's lead its notice is up already, and stays.
      if (told_not_allowed_ || *status.target - services_.clock.Now() <=
                                   services_.settings.notify_minutes / kMinutesPerDay) {
        return;
      }
      told_not_allowed_ = true;
      services_.notifier.Show(
          {services_.texts[Text::kWakeTimersOffSummary],
           FillIn(services_.texts[Text::kWakeTimersOffBody], {schedule.ActionName()}),
           /*postpone_label=*/"", /*cancel_label=*/"", services_.texts[Text::kNoticeShow]});
      return;
    case WakeTimerResult::Kind::kFailed:
      set_for_.reset();
      services_.log.Write("wake timer not set: " + result.reason);
      return;
  }
}

}  // namespace kestrune
