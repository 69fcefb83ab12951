/*
 * Owns a message-only window and hands its messages to a handler, found through the object's
 * address in the window's user data. What the handler declines goes to DefWindowProcW.
 */
#include "windows/services/message_window.h"

#include <utility>

namespace kestrune {

MessageWindow::MessageWindow(const wchar_t* class_name, Handler handler)
    : handler_(std::move(handler)) {
  WNDCLASSEXW window_class = {};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = &MessageWindow::WindowProc;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = class_name;
  RegisterClassExW(&window_class);  // fails harmlessly when already registered
  hwnd_ = CreateWindowExW(0, class_name, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                          GetModuleHandleW(nullptr), nullptr);
  // Messages sent during CreateWindowExW come before this and get the default treatment, which
  // creation needs.
  if (hwnd_ != nullptr) SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

MessageWindow::~MessageWindow() {
  if (hwnd_ == nullptr) return;
  // Nothing that arrives while it goes reaches a handler that is gone.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
}

LRESULT CALLBACK MessageWindow::WindowProc(HWND window, UINT message, WPARAM wparam,
                                           LPARAM lparam) {
  auto* self = reinterpret_cast<MessageWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self != nullptr && self->handler_) {
    try {
      if (self->handler_(message, wparam, lparam)) return 0;
    } catch (...) {
      // An exception must not pass into the system code that called this procedure; the message
      // counts as handled.
      return 0;
    }
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace kestrune
