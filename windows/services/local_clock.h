#pragma once

#include "core/base/date_time.h"

namespace kestrune {

// The local wall-clock time, to the millisecond.
class LocalClock : public Clock {
 public:
  DateTime Now() const override;
};

}  // namespace kestrune
