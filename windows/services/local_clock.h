#pragma once

#include "core/base/date_time.h"
#include "core/base/utc_offset.h"

namespace kestrune {

// The local wall-clock time, to the millisecond.
class LocalClock : public Clock {
 public:
  DateTime Now() const override;
};

// The time zone's offset from UTC at a local moment, by the zone's rules for
// that moment's year.
class LocalUtcOffset : public UtcOffset {
 public:
  int MinutesAt(DateTime local) const override;
};

}  // namespace kestrune
