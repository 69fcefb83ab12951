#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/base/timer.h"
#include "tests/support/fake_clock.h"

namespace kestrune {

// Timers driven by a fake clock. Advance() moves time on in milliseconds and
// fires each timer when it falls due, in order of due time (creation order on
// ties). Sleep() moves time on without firing anything, as a blocked thread or
// a suspended machine does; the ticks missed meanwhile arrive as one at the
// next Advance(), and the timer keeps its rhythm afterwards.
//
// Timers run on elapsed time, not on the wall clock, as GUI timers do: a test
// that sets the clock itself (FakeClock::AdvanceMs, Set) changes what the
// program reads, not when its timers fire. Advance() and Sleep() move both.
class FakeTimerFactory : public TimerFactory {
 public:
  explicit FakeTimerFactory(FakeClock& clock) : clock_(clock) {}

  std::unique_ptr<Timer> CreateTimer(int interval_ms, std::function<void()> on_tick) override {
    auto timer = std::make_unique<FakeTimer>(*this, interval_ms, std::move(on_tick));
    timers_.push_back(timer.get());
    return timer;
  }

  void Advance(std::int64_t ms) {
    const std::int64_t end = elapsed_ + ms;
    while (FakeTimer* next = NextDue(end)) {
      // A tick missed while sleeping fires now, not back then.
      MoveTo(std::max(next->due_, elapsed_));
      while (next->due_ <= elapsed_) next->due_ += next->interval_;
      next->on_tick_();
    }
    MoveTo(end);
  }

  void Sleep(std::int64_t ms) { MoveTo(elapsed_ + ms); }

  // Milliseconds of elapsed time since the factory was made.
  std::int64_t Elapsed() const { return elapsed_; }

  // How late a tick aimed at a moment (StartAfter) comes, as a coarse system
  // timer or a busy machine makes it; 0 (the default) is a punctual timer.
  std::int64_t aimed_lateness_ms = 0;

 private:
  class FakeTimer : public Timer {
   public:
    FakeTimer(FakeTimerFactory& owner, int interval, std::function<void()> on_tick)
        : owner_(owner), interval_(interval), on_tick_(std::move(on_tick)) {}
    ~FakeTimer() override {
      auto& list = owner_.timers_;
      list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    void SetEnabled(bool enabled) override {
      if (enabled && !enabled_) due_ = owner_.elapsed_ + interval_;
      enabled_ = enabled;
    }
    bool Enabled() const override { return enabled_; }
    void StartAfter(int delay_ms) override {
      due_ = owner_.elapsed_ + std::max(delay_ms, 1) + owner_.aimed_lateness_ms;
      enabled_ = true;
    }

    FakeTimerFactory& owner_;
    std::int64_t interval_;
    std::function<void()> on_tick_;
    bool enabled_ = false;
    std::int64_t due_ = 0;
  };

  FakeTimer* NextDue(std::int64_t end) const {
    FakeTimer* next = nullptr;
    for (FakeTimer* timer : timers_) {
      if (!timer->enabled_ || timer->due_ > end) continue;
      if (next == nullptr || timer->due_ < next->due_) next = timer;
    }
    return next;
  }

  void MoveTo(std::int64_t elapsed) {
    clock_.AdvanceMs(elapsed - elapsed_);
    elapsed_ = elapsed;
  }

  FakeClock& clock_;
  std::int64_t elapsed_ = 0;
  std::vector<FakeTimer*> timers_;
};

}  // namespace kestrune
