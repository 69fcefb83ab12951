#pragma once

#include <windows.h>

#include <functional>

namespace kestrune {

// A message-only window (HWND_MESSAGE): a target for the thread's own
// messages, timers and posts from other threads, never shown and out of
// reach of broadcasts and window enumeration. Its messages are handled on
// the thread that made it, inside modal loops too.
class MessageWindow {
 public:
  // True when the message was handled (the window answers 0); otherwise the
  // default handling runs. An error it lets out goes no further: nothing may
  // unwind through the system's dispatch.
  using Handler = std::function<bool(UINT message, WPARAM wparam, LPARAM lparam)>;

  // `class_name`: the window's class, registered at the first use.
  MessageWindow(const wchar_t* class_name, Handler handler);
  ~MessageWindow();
  MessageWindow(const MessageWindow&) = delete;
  MessageWindow& operator=(const MessageWindow&) = delete;

  // Null when the window could not be made.
  HWND hwnd() const { return hwnd_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  Handler handler_;
  HWND hwnd_ = nullptr;
};

}  // namespace kestrune
