#include "core/base/time_zone.h"

#include <cmath>

namespace kestrune {
namespace {

using std::chrono::milliseconds;
using std::chrono::minutes;

// 1899-12-30, where date-time values count from, in days before 1970-01-01.
constexpr std::int64_t kDaysBefore1970 = 25569;
constexpr std::int64_t kMsPerDay = 86400000;

UtcMoment AsUtc(WallMoment wall, int offset_minutes) {
  return UtcMoment{wall.time_since_epoch() - minutes(offset_minutes)};
}

}  // namespace

WallMoment ToWall(const TimeZone& zone, UtcMoment moment) {
  return WallMoment{moment.time_since_epoch() + minutes(zone.OffsetMinutesAt(moment))};
}

WallReading ResolveWall(const TimeZone& zone, WallMoment wall) {
  // The offsets a day either side hold on both sides of any change near the
  // reading; each names a moment that reads `wall` if the zone keeps that
  // offset there.
  const std::chrono::days day{1};
  const int before = zone.OffsetMinutesAt(AsUtc(wall - day, 0));
  const int after = zone.OffsetMinutesAt(AsUtc(wall + day, 0));
  const UtcMoment by_before = AsUtc(wall, before);
  const UtcMoment by_after = AsUtc(wall, after);
  const bool before_holds = zone.OffsetMinutesAt(by_before) == before;
  const bool after_holds = zone.OffsetMinutesAt(by_after) == after;

  WallReading reading;
  if (before_holds && after_holds && by_before != by_after) {
    reading.kind = WallReading::Kind::kTwice;
    reading.first = by_before < by_after ? by_before : by_after;
    reading.second = by_before < by_after ? by_after : by_before;
  } else if (before_holds || after_holds) {
    reading.first = reading.second = before_holds ? by_before : by_after;
  } else {
    // Skipped: the change lies between the two moments; find its millisecond.
    UtcMoment old_side = by_before < by_after ? by_before : by_after;
    UtcMoment new_side = by_before < by_after ? by_after : by_before;
    const int old_offset = zone.OffsetMinutesAt(old_side);
    while (new_side - old_side > milliseconds(1)) {
      const UtcMoment middle = old_side + (new_side - old_side) / 2;
      (zone.OffsetMinutesAt(middle) == old_offset ? old_side : new_side) = middle;
    }
    reading.kind = WallReading::Kind::kSkipped;
    reading.first = reading.second = new_side;
  }
  return reading;
}

WallMoment WallFromDateTime(DateTime value) {
  const auto ms = std::llround(value * kMillisecondsPerDay) - kDaysBefore1970 * kMsPerDay;
  return WallMoment{milliseconds(ms)};
}

DateTime DateTimeFromWall(WallMoment wall) {
  const std::int64_t ms = wall.time_since_epoch().count() + kDaysBefore1970 * kMsPerDay;
  // Split into day and time as the clock encodes them, so the value is bit
  // for bit the one EncodeDateTime gives.
  const std::int64_t day = ms >= 0 ? ms / kMsPerDay : -((-ms + kMsPerDay - 1) / kMsPerDay);
  const std::int64_t ms_of_day = ms - day * kMsPerDay;
  return CombineDateAndTime(static_cast<double>(day),
                            static_cast<double>(ms_of_day) / kMillisecondsPerDay);
}

}  // namespace kestrune
