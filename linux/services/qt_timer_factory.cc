#include "linux/services/qt_timer_factory.h"

#include <QTimer>
#include <algorithm>
#include <exception>
#include <iostream>

namespace kestrune {
namespace {

class QtTimer : public Timer {
 public:
  QtTimer(int interval_ms, std::function<void()> on_tick)
      : interval_ms_(interval_ms), on_tick_(std::move(on_tick)) {
    timer_.setInterval(interval_ms);
    // Coarse timers may drift by 5 %: too much for a count shown in seconds.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
  }

  // A running timer keeps its rhythm: QTimer::start would restart the interval.
  void SetEnabled(bool enabled) override {
    if (enabled && !timer_.isActive()) timer_.start();
    if (!enabled) timer_.stop();
  }
  bool Enabled() const override { return timer_.isActive(); }
  // One millisecond more: the clock is read in whole milliseconds, and a tick
  // within the millisecond it was aimed at would read that very moment, where
  // a count of whole seconds in floating point may go either way.
  void StartAfter(int delay_ms) override { timer_.start(std::max(delay_ms, 0) + 1); }

 private:
  void Tick() {
    // After a shorter first delay the rhythm is the interval again.
    if (timer_.interval() != interval_ms_) timer_.setInterval(interval_ms_);
    // An exception must not cross Qt's event loop; the owner normally
    // dispatches its own errors, this only keeps the program alive.
    try {
      on_tick_();
    } catch (const std::exception& error) {
      std::cerr << "kestrune: timer event failed: " << error.what() << std::endl;
    }
  }

  QTimer timer_;
  int interval_ms_;
  std::function<void()> on_tick_;
};

}  // namespace

std::unique_ptr<Timer> QtTimerFactory::CreateTimer(int interval_ms, std::function<void()> on_tick) {
  return std::make_unique<QtTimer>(interval_ms, std::move(on_tick));
}

}  // namespace kestrune
