#pragma once

#include "core/base/date_time.h"
#include "core/base/utc_offset.h"

namespace kestrune {

// The local wall-clock time as the system's time zone gives it now, to the
// millisecond.
class LocalClock : public Clock {
 public:
  DateTime Now() const override;
};

// The system time zone's offset from UTC at a local moment. A moment the
// change to summer time skips, or one the change back repeats, takes the
// offset the system picks for it.
class LocalUtcOffset : public UtcOffset {
 public:
  int MinutesAt(DateTime local) const override;
};

}  // namespace kestrune
