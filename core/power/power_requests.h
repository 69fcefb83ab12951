#pragma once

#include <string>

#include "core/base/action_kind.h"

namespace kestrune {

// What a request came to, as far as the back-end knows when it returns.
enum class RequestResult {
  // The system took the request (a sleep state: the machine slept and is back).
  kAccepted,
  // The system said no at once; trying again may help (a privilege, a busy moment).
  kRefused,
  // Said no at once, and would say the same a second later: the user's
  // command cannot be started (its program is gone, is not executable, or
  // the system will not make its process). The back-end has told it already.
  kRefusedForGood,
  // Sent, with the answer still to come; the back-end logs a failure itself.
  kPending,
};

struct ScreenOffAvailability {
  bool available = true;
  std::string reason;  // when not available: why, in the log's words
};

// The requests the program can make of the operating system. Each back-end maps
// every kind onto its own call in one place; a number that names no kind
// requests nothing and counts as refused.
class PowerRequests {
 public:
  virtual ~PowerRequests() = default;
  virtual RequestResult Request(ActionKind kind) = 0;
  // The display's low-power mode; the schedule is not touched.
  virtual void DisplayLowPower() = 0;
  // Whether DisplayLowPower can reach the display in this session. Asked
  // while the window is up, so it must answer without waiting long; a back-end
  // that always can need not override it.
  virtual ScreenOffAvailability DisplayLowPowerAvailability() { return {}; }
};

}  // namespace kestrune
