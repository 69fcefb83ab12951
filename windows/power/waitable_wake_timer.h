#pragma once

#include <windows.h>

#include <optional>

#include "core/base/utc_offset.h"
#include "core/power/wake_timer.h"

namespace kestrune {

// The calls the timer makes, so a test can stand in for the system.
struct WakeTimerApi {
  HANDLE (*create)();
  // Sets the timer for the UTC moment with resume; false with `error` when
  // refused. A system that cannot wake for it sets it still and leaves
  // ERROR_NOT_SUPPORTED in `error`.
  bool (*set)(HANDLE timer, const FILETIME& utc, DWORD& error);
  void (*cancel)(HANDLE timer);
  void (*close)(HANDLE timer);
  // Whether the active power plan lets timers wake the computer, for the
  // power source in use now; none when the plan cannot be read.
  std::optional<bool> (*wake_timers_allowed)();
};
WakeTimerApi SystemWakeTimerApi();

// A waitable timer with resume: the system wakes from sleep or hibernation
// at its moment (where the power plan allows wake timers), and the program's
// tick and its keep-awake request carry on from there.
class WaitableWakeTimer : public WakeTimer {
 public:
  explicit WaitableWakeTimer(const UtcOffset& utc_offset, WakeTimerApi api = SystemWakeTimerApi());
  ~WaitableWakeTimer() override;
  WaitableWakeTimer(const WaitableWakeTimer&) = delete;
  WaitableWakeTimer& operator=(const WaitableWakeTimer&) = delete;

  WakeTimerResult Set(DateTime moment) override;
  void Cancel() override;

 private:
  const UtcOffset& utc_offset_;
  WakeTimerApi api_;
  HANDLE timer_ = nullptr;
};

}  // namespace kestrune
