#pragma once

#include "core/base/date_time.h"

namespace kestrune {

// The local wall-clock time as the system's time zone gives it now.
class LocalClock : public Clock {
 public:
  DateTime Now() const override;
};

}  // namespace kestrune
