#pragma once

#include <string>

#include "core/base/action_kind.h"

namespace kestrune {

struct ScreenOffAvailability {
  bool available = true;
  std::string reason;  // when not available: why, in the log's words
};

// The requests the program can make of the operating system. Each back-end maps
// every kind onto its own call in one place; failures are not reported to the
// caller, and a number that names no kind requests nothing.
class PowerRequests {
 public:
  virtual ~PowerRequests() = default;
  virtual void Request(ActionKind kind) = 0;
  // The display's low-power mode; the schedule is not touched.
  virtual void DisplayLowPower() = 0;
  // Whether DisplayLowPower can reach the display in this session. Asked
  // while the window is up, so it must answer without waiting long; a back-end
  // that always can need not override it.
  virtual ScreenOffAvailability DisplayLowPowerAvailability() { return {}; }
};

}  // namespace kestrune
