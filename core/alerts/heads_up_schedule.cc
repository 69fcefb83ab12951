#include "core/alerts/heads_up_schedule.h"

#include <cmath>

namespace kestrune {
namespace {

constexpr std::int64_t kMsPerMinute = 60000;

// Whole milliseconds, as the clock counts them: "exactly N minutes ahead"
// then compares equal instead of depending on the last bit of a double.
std::int64_t ToMs(DateTime value) {
  return std::llround(value * kMillisecondsPerDay);
}

DateTime FromMs(std::int64_t ms) {
  return static_cast<double>(ms) / kMillisecondsPerDay;
}

}  // namespace

std::optional<DateTime> HeadsUpMoment(DateTime target, std::int32_t notify_minutes, DateTime now,
                                      bool already_given) {
  if (already_given || notify_minutes <= 0) return std::nullopt;
  const std::int64_t lead_ms = notify_minutes * kMsPerMinute;
  const std::int64_t target_ms = ToMs(target);
  if (target_ms - ToMs(now) <= lead_ms) return std::nullopt;
  return FromMs(target_ms - lead_ms);
}

HeadsUpStep HeadsUpSchedule::Arm(DateTime target, std::int32_t notify_minutes, DateTime now) {
  const std::int64_t target_ms = ToMs(target);
  // The same target again keeps its notice as it stands: pending, shown or given.
  if (state_ != State::kIdle && target_ms == target_ms_) return HeadsUpStep::kNothing;

  const HeadsUpStep step = state_ == State::kShown ? HeadsUpStep::kWithdraw : HeadsUpStep::kNothing;
  target_ms_ = target_ms;
  const std::optional<DateTime> moment = HeadsUpMoment(target, notify_minutes, now, false);
  if (moment) {
    state_ = State::kPending;
    moment_ms_ = ToMs(*moment);
  } else {
    // Armed, but no notice for this target: a re-arm of it stays silent too.
    state_ = State::kDone;
  }
  return step;
}

HeadsUpStep HeadsUpSchedule::Disarm() {
  const bool shown = state_ == State::kShown;
  state_ = State::kIdle;
  return shown ? HeadsUpStep::kWithdraw : HeadsUpStep::kNothing;
}

HeadsUpStep HeadsUpSchedule::Tick(DateTime now) {
  const std::int64_t now_ms = ToMs(now);
  switch (state_) {
    case State::kPending:
      if (now_ms >= target_ms_) {
        state_ = State::kDone;
        return HeadsUpStep::kNothing;
      }
      if (now_ms < moment_ms_) return HeadsUpStep::kNothing;
      state_ = State::kShown;
      return HeadsUpStep::kShow;
    case State::kShown:
      if (now_ms < target_ms_) return HeadsUpStep::kNothing;
      state_ = State::kDone;
      return HeadsUpStep::kWithdraw;
    case State::kIdle:
    case State::kDone:
      return HeadsUpStep::kNothing;
  }
  return HeadsUpStep::kNothing;
}

void HeadsUpSchedule::Dismissed() {
  if (state_ == State::kShown) state_ = State::kDone;
}

std::optional<DateTime> HeadsUpSchedule::PendingAt() const {
  if (state_ != State::kPending) return std::nullopt;
  return FromMs(moment_ms_);
}

}  // namespace kestrune
