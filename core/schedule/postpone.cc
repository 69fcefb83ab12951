#include "core/schedule/postpone.h"

#include <cmath>

#include "core/schedule/schedule.h"

namespace kestrune {

DateTime PostponedTarget(DateTime target, DateTime now, std::int32_t minutes) {
  const DateTime from = target > now ? target : now;
  const double ms = std::round(from * kMillisecondsPerDay) + minutes * 60000.0;
  return ms / kMillisecondsPerDay;
}

PostponeResult Schedule::Postpone(std::int32_t minutes) {
  if (!Status().armed) return PostponeResult::kNotArmed;
  if (!trigger_->Postpone(minutes, services_.clock.Now())) return PostponeResult::kBeyondLastDay;
  ResetArmingRequest();
  if (warning_open_) {
    warning_open_ = false;
    warning_->CloseCount();
  }
  TellViews([](ScheduleView& view) { view.ShowTarget(); });
  // The countdown line and the hint show the new target at once, not a
  // second later.
  OnTick();
  tick_timer_->Start(trigger_->TickAnchor());
  TellChanged();
  return PostponeResult::kMoved;
}

void Schedule::OnWarningPostponed(std::int32_t minutes) {
  Postpone(minutes);
}

}  // namespace kestrune
