/*
 * Runs the program's timers on simulated time. Advance repeatedly takes the earliest enabled timer
 * that is due, moves both clocks up to it and calls its tick between the two hooks. Suspend moves
 * only the clocks, so overdue ticks wait for the next Advance.
 */
#include "tests/reliability/sweep/sweep_world.h"

#include <algorithm>

namespace kestrune::sweep {

class SweepTimers::SweepTimer : public Timer {
 public:
  SweepTimer(SweepTimers& owner, int interval, std::function<void()> on_tick)
      : owner_(owner), interval_(interval), on_tick_(std::move(on_tick)) {}
  // The caller owns the timer and timers_ holds a bare pointer, so the entry must go before the
  // timer does.
  ~SweepTimer() override {
    auto& list = owner_.timers_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  void SetEnabled(bool enabled) override {
    // Enabling a running timer keeps its due time, though the hook is still called.
    if (enabled && !enabled_) due_ = owner_.mono_ms_ + interval_;
    enabled_ = enabled;
    if (owner_.hooks.set_enabled) owner_.hooks.set_enabled(this, enabled);
  }
  bool Enabled() const override { return enabled_; }
  void StartAfter(int delay_ms) override {
    if (!enabled_) SetEnabled(true);
    due_ = owner_.mono_ms_ + std::max(delay_ms, 1);
  }

  SweepTimers& owner_;
  std::int64_t interval_;
  std::function<void()> on_tick_;
  bool enabled_ = false;
  std::int64_t due_ = 0;
};

std::unique_ptr<Timer> SweepTimers::CreateTimer(int interval_ms, std::function<void()> on_tick) {
  auto timer = std::make_unique<SweepTimer>(*this, interval_ms, std::move(on_tick));
  timers_.push_back(timer.get());
  return timer;
}

void SweepTimers::Advance(std::int64_t ms) {
  const std::int64_t end = mono_ms_ + ms;
  for (;;) {
    SweepTimer* next = nullptr;
    for (SweepTimer* timer : timers_) {
      if (!timer->enabled_ || timer->due_ > end) continue;
      if (next == nullptr || timer->due_ < next->due_) next = timer;
    }
    if (next == nullptr) break;
    if (next->due_ > mono_ms_) {
      clock_.wall_ms += next->due_ - mono_ms_;
      mono_ms_ = next->due_;
    }
    // The next due time is set before the tick runs, so a StartAfter inside the tick wins. Missed
    // ticks become one: due 5000, interval 1000 and now 8300 give 9000.
    next->due_ += next->interval_;
    while (next->due_ <= mono_ms_) next->due_ += next->interval_;
    if (hooks.before_tick) hooks.before_tick(next);
    next->on_tick_();
    if (hooks.after_tick) hooks.after_tick(next);
  }
  clock_.wall_ms += end - mono_ms_;
  mono_ms_ = end;
}

void SweepTimers::Suspend(std::int64_t ms) {
  mono_ms_ += ms;
  clock_.wall_ms += ms;
}

}  // namespace kestrune::sweep
