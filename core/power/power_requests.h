#pragma once

#include "core/base/action_kind.h"

namespace kestrune {

// The requests the program can make of the operating system. Each back-end maps
// every kind onto its own call in one place; failures are not reported to the
// caller, and a number that names no kind requests nothing.
class PowerRequests {
 public:
  virtual ~PowerRequests() = default;
  virtual void Request(ActionKind kind) = 0;
  // The display's low-power mode; the schedule is not touched.
  virtual void DisplayLowPower() = 0;
};

}  // namespace kestrune
