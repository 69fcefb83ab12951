/*
 * Ties a native window to a C++ object. Create passes the object along, Trampoline stores its
 * address in the window on WM_NCCREATE, and later messages go from there to the virtual WndProc.
 * Trampoline alone sets and clears hwnd_, so it is null before creation and after destruction.
 */
#include "windows/views/window_base.h"

namespace kestrune {

WindowBase::~WindowBase() {
  if (hwnd_ != nullptr) {
    // Unlinked first: the derived parts are already gone, and DestroyWindow sends messages that
    // would otherwise reach this half-destroyed object.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

void WindowBase::RegisterWindowClass(const wchar_t* class_name, HBRUSH background, HICON icon,
                                     UINT style) {
  WNDCLASSEXW window_class = {};
  window_class.cbSize = sizeof window_class;
  window_class.style = style;
  window_class.lpfnWndProc = &WindowBase::Trampoline;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.hIcon = icon;
  window_class.hIconSm = icon;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = background;
  window_class.lpszClassName = class_name;
  RegisterClassExW(&window_class);
}

bool WindowBase::Create(const wchar_t* class_name, DWORD ex_style, DWORD style,
                        const wchar_t* title, const RECT& rect, HWND parent_or_owner,
                        HMENU menu_or_id) {
  // The returned handle is not needed: hwnd_ is set during the call, so handlers that run inside
  // it can use it already. If creation fails later on, WM_NCDESTROY clears it again.
  CreateWindowExW(ex_style, class_name, title, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent_or_owner, menu_or_id, GetModuleHandleW(nullptr),
                  this);
  return hwnd_ != nullptr;
}

LRESULT WindowBase::WndProc(UINT message, WPARAM wparam, LPARAM lparam) {
  return Default(message, wparam, lparam);
}

LRESULT CALLBACK WindowBase::Trampoline(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    auto* self = static_cast<WindowBase*>(create->lpCreateParams);
    self->hwnd_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<WindowBase*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE, when no object is
  // known yet.
  if (self == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    // The window's last message. Clearing the handle keeps the destructor from destroying the
    // window a second time.
    self->hwnd_ = nullptr;
    return DefWindowProcW(window, message, wparam, lparam);
  }
  // The handlers catch their own errors (the form's Dispatch); nothing may
  // unwind through the system's frames.
  try {
    return self->WndProc(message, wparam, lparam);
  } catch (...) {
    return DefWindowProcW(window, message, wparam, lparam);
  }
}

}  // namespace kestrune
