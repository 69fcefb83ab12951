#include "core/schedule/next_occurrence.h"

namespace kestrune {

std::optional<Occurrence> NextOccurrence(std::chrono::milliseconds time_of_day, WeekdaySet days,
                                         WallMoment now, const TimeZone& zone) {
  const std::chrono::local_days today = std::chrono::floor<std::chrono::days>(now);
  // Today and the seven days after it hold every weekday once past today's
  // time.
  for (int ahead = 0; ahead <= 7; ++ahead) {
    const std::chrono::local_days day = today + std::chrono::days(ahead);
    if (!days.Has(std::chrono::weekday(day))) continue;
    const WallMoment at = day + time_of_day;
    if (!(at > now)) continue;
    const WallReading reading = ResolveWall(zone, at);
    if (reading.kind == WallReading::Kind::kSkipped) {
      return Occurrence{day, ToWall(zone, reading.first), true};
    }
    return Occurrence{day, at, false};
  }
  return std::nullopt;
}

}  // namespace kestrune
