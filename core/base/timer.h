#pragma once

#include <functional>
#include <memory>

namespace kestrune {

// A GUI-thread timer. Enabling a stopped timer starts a fresh interval, so the
// first tick follows one interval later; enabling a running timer changes
// nothing and its rhythm goes on. Ticks that fall due while the thread is busy
// or the machine sleeps arrive as one.
class Timer {
 public:
  virtual ~Timer() = default;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool Enabled() const = 0;
  // Brings the next tick to `delay_ms` from now (at least 1), starting a
  // stopped timer; the ticks after it follow the interval again.
  virtual void StartAfter(int delay_ms) = 0;
};

class TimerFactory {
 public:
  virtual ~TimerFactory() = default;
  virtual std::unique_ptr<Timer> CreateTimer(int interval_ms, std::function<void()> on_tick) = 0;
};

}  // namespace kestrune
