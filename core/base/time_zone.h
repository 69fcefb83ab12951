#pragma once

#include <chrono>
#include <cstdint>

#include "core/base/date_time.h"

namespace kestrune {

// A moment on the elapsed-time line (UTC), and a reading of a wall clock.
using UtcMoment = std::chrono::sys_time<std::chrono::milliseconds>;
using WallMoment = std::chrono::local_time<std::chrono::milliseconds>;

// A time zone's rules: how far its wall clock is ahead of UTC at each moment.
// Summer time and a change of the system's zone both show as a new offset.
class TimeZone {
 public:
  virtual ~TimeZone() = default;
  virtual int OffsetMinutesAt(UtcMoment moment) const = 0;
};

// One offset all year.
class FixedOffsetZone : public TimeZone {
 public:
  explicit FixedOffsetZone(int minutes = 0) : minutes_(minutes) {}
  int OffsetMinutesAt(UtcMoment) const override { return minutes_; }

 private:
  int minutes_;
};

// What a wall-clock reading means in a zone: most readings name one moment;
// the hour the clock is set back repeats (both moments, earlier first); the
// hour it jumps forward never shows (`first` is then the moment of the jump).
struct WallReading {
  enum class Kind { kOnce, kTwice, kSkipped };
  Kind kind = Kind::kOnce;
  UtcMoment first{};
  UtcMoment second{};
};

WallMoment ToWall(const TimeZone& zone, UtcMoment moment);
// Assumes at most one change of offset within a day of `wall`, as every zone has.
WallReading ResolveWall(const TimeZone& zone, WallMoment wall);

// The program's date-time values are wall-clock readings.
WallMoment WallFromDateTime(DateTime value);
DateTime DateTimeFromWall(WallMoment wall);

}  // namespace kestrune
