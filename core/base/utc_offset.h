#pragma once

#include "core/base/date_time.h"

namespace kestrune {

// How far the local wall clock is ahead of UTC, which the time zone's rules
// (summer time) may change from one moment to the next.
class UtcOffset {
 public:
  virtual ~UtcOffset() = default;
  // Minutes east of UTC at the local moment `local`.
  virtual int MinutesAt(DateTime local) const = 0;
};

}  // namespace kestrune
