#include "core/schedule/postpone.h"

#include <cmath>

#include "core/schedule/schedule.h"

namespace kestrune {

DateTime PostponedTarget(DateTime target, DateTime now, std::int32_t minutes) {
  const DateTime from = target > now ? target : now;
  const double ms = std::round(from * kMillisecondsPerDay) + minutes * 60000.0;
  return ms / kMillisecondsPerDay;
}

bool Schedule::Postpone(std::int32_t minutes) {
  if (!Status().armed) return false;
  if (warning_open_) {
    warning_open_ = false;
    warning_->CloseCount();
  }
  target_ = PostponedTarget(target_, services_.clock.Now(), minutes);
  controls_.target_pane.SetCaption(action_name_ + ":" + services_.texts.DateTimeToText(target_));
  // The countdown line and the hint show the new target at once, not a
  // second later.
  OnTick();
  tick_timer_->SetEnabled(true);
  TellChanged();
  return true;
}

void Schedule::OnWarningPostponed(std::int32_t minutes) {
  Postpone(minutes);
}

}  // namespace kestrune
