/*
 * Re-arms a platform timer before each callback, measuring the wait from the clock to the anchor's
 * next whole second.
 */
#include "core/base/second_ticker.h"

#include <cmath>

namespace kestrune {
namespace {

constexpr int kSecondMs = 1000;

std::int64_t WholeMs(DateTime value) {
  return std::llround(value * kMillisecondsPerDay);
}

}  // namespace

SecondTicker::SecondTicker(const Clock& clock, TimerFactory& timers, std::function<void()> on_tick)
    : clock_(clock), on_tick_(std::move(on_tick)) {
  timer_ = timers.CreateTimer(kSecondMs, [this] { OnTimer(); });
}

int SecondTicker::MsToNextSecond(DateTime now, DateTime anchor) {
  // The remainder takes the sign of the difference, so a past anchor needs 1000 added: -900
  // becomes 100. A remainder of 0 becomes a full second, keeping the wait at 1 to 1000.
  const std::int64_t behind = (WholeMs(anchor) - WholeMs(now)) % kSecondMs;
  const auto ms = static_cast<int>(behind < 0 ? behind + kSecondMs : behind);
  return ms == 0 ? kSecondMs : ms;
}

void SecondTicker::Start(DateTime anchor) {
  anchor_ = anchor;
  timer_->SetEnabled(true);
  timer_->StartAfter(MsToNextSecond(clock_.Now(), anchor_));
}

void SecondTicker::Stop() {
  timer_->SetEnabled(false);
}

void SecondTicker::OnTimer() {
  // Aimed before the tick runs, so that a tick which stops the ticker stays stopped.
  timer_->StartAfter(MsToNextSecond(clock_.Now(), anchor_));
  on_tick_();
}

}  // namespace kestrune
