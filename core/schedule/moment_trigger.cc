#include "core/schedule/moment_trigger.h"

#include "core/schedule/countdown_line.h"
#include "core/schedule/postpone.h"

namespace kestrune {
namespace {

UtcMoment UtcOf(const ClockReading& reading) {
  return UtcMoment{WallFromDateTime(reading.local).time_since_epoch() -
                   std::chrono::minutes(reading.utc_offset_minutes)};
}

DateTime Shifted(DateTime moment, int minutes) {
  return DateTimeFromWall(WallFromDateTime(moment) + std::chrono::minutes(minutes));
}

}  // namespace

DateTime LastHeldMoment() {
  return EncodeDateTime(9999, 12, 31, 23, 59, 59, 999);
}

MomentTrigger::MomentTrigger(Kind kind, DateTime moment, const ClockReading& reading,
                             std::chrono::milliseconds time_of_day, WeekdaySet days)
    : kind_(kind),
      moment_(moment),
      time_of_day_(time_of_day),
      days_(days),
      offset_minutes_(reading.utc_offset_minutes),
      read_at_(UtcOf(reading)) {}

bool MomentTrigger::FollowClock(const ClockReading& reading, const TimeZone& zone) {
  const int was = offset_minutes_;
  const bool other_zone = zone.OffsetMinutesAt(read_at_) != was;
  offset_minutes_ = reading.utc_offset_minutes;
  read_at_ = UtcOf(reading);
  if (reading.utc_offset_minutes == was) return false;

  if (kind_ == Kind::kCountdown) {
    moment_ = Shifted(moment_, reading.utc_offset_minutes - was);
    return true;
  }
  if (kind_ == Kind::kDailyWallClock && other_zone) {
    const std::optional<Occurrence> next =
        NextOccurrence(time_of_day_, days_, WallFromDateTime(reading.local), zone);
    if (!next) return false;
    const DateTime moment = DateTimeFromWall(next->at);
    const bool moved = moment != moment_;
    moment_ = moment;
    return moved;
  }
  return false;
}

bool MomentTrigger::Missed(DateTime now) const {
  return moment_ < now && WholeSecondsBetween(now, moment_) > kLateStopSeconds;
}

std::string MomentTrigger::Line(DateTime now, const std::string& action_name,
                                const UserTexts& texts) const {
  return CountdownLine(now, moment_, action_name, texts);
}

std::optional<std::int64_t> MomentTrigger::WarningCount(DateTime now) const {
  const std::int64_t seconds_left = WholeSecondsBetween(now, moment_);
  if (seconds_left > kWarningLeadSeconds) return std::nullopt;
  return seconds_left;
}

bool MomentTrigger::Due(DateTime tick_now, DateTime now) const {
  return !(now < moment_) && WholeSecondsBetween(moment_, tick_now) < kFiringWindowSeconds;
}

bool MomentTrigger::Postpone(std::int32_t minutes, DateTime now) {
  const DateTime moved = PostponedTarget(moment_, now, minutes);
  if (moved > LastHeldMoment()) return false;
  moment_ = moved;
  // Postponed, a daily moment is a moment like any other until it is armed again.
  if (kind_ == Kind::kDailyWallClock) kind_ = Kind::kWallClock;
  return true;
}

std::optional<int> MomentTrigger::MomentUtcOffsetMinutes() const {
  if (kind_ == Kind::kCountdown) return offset_minutes_;
  return std::nullopt;
}

}  // namespace kestrune
