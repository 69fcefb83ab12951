#pragma once

#include <functional>
#include <memory>

#include "core/base/timer.h"

namespace kestrune {

// GUI-thread timers on QTimer. QTimer already delivers the ticks missed while
// the thread was busy or the machine slept as one.
class QtTimerFactory : public TimerFactory {
 public:
  std::unique_ptr<Timer> CreateTimer(int interval_ms, std::function<void()> on_tick) override;
};

}  // namespace kestrune
