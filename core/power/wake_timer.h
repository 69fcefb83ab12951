#pragma once

#include <string>

#include "core/base/date_time.h"

namespace kestrune {

// What setting a wake timer came to.
struct WakeTimerResult {
  enum class Kind {
    kSet,
    // The power settings do not let timers wake the computer.
    kNotAllowed,
    // The system would not set it; `reason` says why, in the log's words.
    kFailed,
  } kind = Kind::kSet;
  std::string reason;
};

// Wakes the computer from sleep or hibernation at a moment, so that a plan
// due then is carried out rather than missed.
class WakeTimer {
 public:
  virtual ~WakeTimer() = default;
  // Sets the one timer for the local wall-clock `moment`, replacing one set
  // before.
  virtual WakeTimerResult Set(DateTime moment) = 0;
  // Nothing when none is set.
  virtual void Cancel() = 0;
};

}  // namespace kestrune
