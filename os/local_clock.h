#pragma once

#include "core/base/date_time.h"
#include "core/base/time_zone.h"
#include "core/base/utc_offset.h"

namespace kestrune {

// The system's time zone as it is configured now: a change of zone while the
// program runs shows at the next question.
class SystemTimeZone : public TimeZone {
 public:
  int OffsetMinutesAt(UtcMoment moment) const override;
};

// The local wall-clock time as the system's time zone gives it now, to the
// millisecond.
class LocalClock : public Clock {
 public:
  DateTime Now() const override { return Read().local; }
  ClockReading Read() const override;
  const TimeZone& Zone() const override { return zone_; }

 private:
  SystemTimeZone zone_;
};

// The system time zone's offset from UTC at a local moment. A moment the
// change to summer time skips, or one the change back repeats, takes the
// offset the system picks for it.
class LocalUtcOffset : public UtcOffset {
 public:
  int MinutesAt(DateTime local) const override;
};

}  // namespace kestrune
