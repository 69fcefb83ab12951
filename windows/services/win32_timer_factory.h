#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <unordered_map>

#include "core/base/timer.h"
#include "windows/services/message_window.h"

namespace kestrune {

class Win32Timer;

// GUI-thread timers on SetTimer. Their WM_TIMER messages go to a message-only
// window of the factory, so they tick inside modal loops too, and the system
// folds overdue ticks into one.
class Win32TimerFactory : public TimerFactory {
 public:
  Win32TimerFactory();
  ~Win32TimerFactory() override;
  Win32TimerFactory(const Win32TimerFactory&) = delete;
  Win32TimerFactory& operator=(const Win32TimerFactory&) = delete;

  std::unique_ptr<Timer> CreateTimer(int interval_ms, std::function<void()> on_tick) override;

 private:
  friend class Win32Timer;
  void OnTimer(UINT_PTR id);
  HWND window() const { return window_.hwnd(); }

  // Where the WM_TIMER messages go. The ticks catch their own errors; the
  // window keeps any other from unwinding through the system's dispatch.
  MessageWindow window_;
  UINT_PTR next_id_ = 1;
  std::unordered_map<UINT_PTR, Win32Timer*> timers_;
};

}  // namespace kestrune
