#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/base/date_time.h"
#include "core/base/timer.h"

namespace kestrune {

// Ticks once a second on the whole seconds counted from an anchor moment: a
// count towards a target ticks as the target's second begins, a clock ticks as
// its text changes. Each next tick is aimed anew from the wall clock, so the
// ticks neither drift nor carry the moment the count was started; a tick that
// comes early (the clock was set back, or the timer ran ahead of the clock) is
// followed at once by one on the second it missed.
class SecondTicker {
 public:
  SecondTicker(const Clock& clock, TimerFactory& timers, std::function<void()> on_tick);

  // Starts ticking on the seconds of `anchor`, or moves a running ticker onto
  // them; a running ticker started on the same anchor keeps its rhythm.
  void Start(DateTime anchor = 0);
  void Stop();
  bool Running() const { return timer_->Enabled(); }
  // The platform timer underneath, for whoever tells ticks apart by timer.
  const Timer& PlatformTimer() const { return *timer_; }

  // Milliseconds from `now` to the next whole second of `anchor` after it,
  // 1 to 1000.
  static int MsToNextSecond(DateTime now, DateTime anchor);

 private:
  void OnTimer();

  const Clock& clock_;
  std::function<void()> on_tick_;
  std::unique_ptr<Timer> timer_;
  DateTime anchor_ = 0;
};

}  // namespace kestrune
