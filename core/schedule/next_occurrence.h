#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "core/base/time_zone.h"

namespace kestrune {

// The days of the week a repeated plan runs on.
class WeekdaySet {
 public:
  static WeekdaySet EveryDay() { return WeekdaySet(0x7f); }
  static WeekdaySet None() { return WeekdaySet(0); }
  WeekdaySet With(std::chrono::weekday day) const {
    return WeekdaySet(static_cast<std::uint8_t>(bits_ | Bit(day)));
  }
  bool Has(std::chrono::weekday day) const { return (bits_ & Bit(day)) != 0; }
  bool Empty() const { return bits_ == 0; }
  bool operator==(const WeekdaySet&) const = default;

 private:
  explicit WeekdaySet(std::uint8_t bits) : bits_(bits) {}
  static std::uint8_t Bit(std::chrono::weekday day) {
    return static_cast<std::uint8_t>(1u << day.c_encoding());
  }
  std::uint8_t bits_;
};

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
