#include "linux/services/qt_timer_factory.h"

#include <QTimer>
#include <exception>
#include <iostream>

namespace kestrune {
namespace {

class QtTimer : public Timer {
 public:
  QtTimer(int interval_ms, std::function<void()> on_tick) : on_tick_(std::move(on_tick)) {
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

 private:
  void Tick() {
    // An exception must not cross Qt's event loop; the owner normally
    // dispatches its own errors, this only keeps the program alive.
    try {
      on_tick_();
    } catch (const std::exception& error) {
      std::cerr << "kestrune: timer event failed: " << error.what() << std::endl;
    }
  }

  QTimer timer_;
  std::function<void()> on_tick_;
};

}  // namespace

std::unique_ptr<Timer> QtTimerFactory::CreateTimer(int interval_ms, std::function<void()> on_tick) {
  return std::make_unique<QtTimer>(interval_ms, std::move(on_tick));
}

}  // namespace kestrune
