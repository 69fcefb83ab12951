#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "core/base/time_zone.h"
#include "core/base/weekday_set.h"

namespace kestrune {

// When a time of day next comes on the wall clock.
struct Occurrence {
  std::chrono::local_days day;
  // The wall-clock reading it is carried out at: the time of day itself, or,
  // on a day that skips it (the jump to summer time), the first reading after
  // the jump.
  WallMoment at;
  bool skipped = false;
};

// The first day of `days`, today or later, whose `time_of_day` lies after
// `now`; none when the set is empty. A time the clock passes twice that day is
// the wall-clock reading, which comes first at its earlier moment.
std::optional<Occurrence> NextOccurrence(std::chrono::milliseconds time_of_day, WeekdaySet days,
                                         WallMoment now, const TimeZone& zone);

}  // namespace kestrune
