#include "core/schedule/postpone.h"

#include <algorithm>
#include <cmath>

#include "core/schedule/schedule.h"

namespace kestrune {

DateTime PostponedTarget(DateTime target, DateTime now, std::int32_t minutes) {
  const DateTime from = target > now ? target : now;
  const double ms = std::round(from * kMillisecondsPerDay) + minutes * 60000.0;
  return ms / kMillisecondsPerDay;
}

std::int32_t PostponeMinutes(std::int32_t snooze_minutes, const PolicyLimits& limits) {
  if (!limits.max_postpone_minutes) return snooze_minutes;
  return std::min(snooze_minutes, *limits.max_postpone_minutes);
}

PostponeResult Schedule::Postpone(std::int32_t minutes) {
  if (!Status().armed) return PostponeResult::kNotArmed;
  if (PostponesLeft() == 0) return PostponeResult::kNoPostponeLeft;
  if (limits_.max_postpone_minutes && minutes > *limits_.max_postpone_minutes) {
    return PostponeResult::kTooLong;
  }
  if (!trigger_->Postpone(minutes, services_.clock.Now())) return PostponeResult::kBeyondLastDay;
  ResetArmingRequest();
  ++postpones_;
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

std::optional<std::int32_t> Schedule::PostponesLeft() const {
  if (!limits_.max_postpones) return std::nullopt;
  return std::max(0, *limits_.max_postpones - postpones_);
}

void Schedule::OnWarningPostponed(std::int32_t minutes) {
  Postpone(PostponeMinutes(minutes, limits_));
}

}  // namespace kestrune
