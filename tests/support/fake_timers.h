#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "scheduler/timer.h"
#include "tests/support/fake_clock.h"

namespace kestrune {

// Timers driven by a fake clock. Advance() moves the clock in milliseconds and
// fires each timer when it falls due, in order of due time (creation order on
// ties). Sleep() moves the clock without firing anything, as a blocked thread or
// a suspended machine does; the ticks missed meanwhile arrive as one at the
// next Advance().
class FakeTimerFactory : public TimerFactory {
 public:
  explicit FakeTimerFactory(FakeClock& clock) : clock_(clock) {}

  std::unique_ptr<Timer> CreateTimer(int interval_ms, std::function<void()> on_tick) override {
    auto timer = std::make_unique<FakeTimer>(*this, interval_ms, std::move(on_tick));
    timers_.push_back(timer.get());
    return timer;
  }

  void Advance(std::int64_t ms) {
    const std::int64_t end = clock_.ms() + ms;
    while (true) {
      FakeTimer* next = nullptr;
      for (FakeTimer* timer : timers_) {
        if (!timer->enabled_ || timer->due_ > end) continue;
        if (next == nullptr || timer->due_ < next->due_) next = timer;
      }
      if (next == nullptr) break;
      if (next->due_ > clock_.ms()) clock_.AdvanceMs(next->due_ - clock_.ms());
      // Missed ticks collapse into this one; the rhythm goes on from now.
      next->due_ = std::max(next->due_ + next->interval_, clock_.ms() + 1);
      while (next->due_ <= clock_.ms()) next->due_ += next->interval_;
      ++next->ticks_;
      next->on_tick_();
    }
    if (clock_.ms() < end) clock_.AdvanceMs(end - clock_.ms());
  }

  void Sleep(std::int64_t ms) { clock_.AdvanceMs(ms); }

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
      if (enabled && !enabled_) due_ = owner_.clock_.ms() + interval_;
      enabled_ = enabled;
    }
    bool Enabled() const override { return enabled_; }

    FakeTimerFactory& owner_;
    std::int64_t interval_;
    std::function<void()> on_tick_;
    bool enabled_ = false;
    std::int64_t due_ = 0;
    int ticks_ = 0;
  };

  FakeClock& clock_;
  std::vector<FakeTimer*> timers_;
};

}  // namespace kestrune
