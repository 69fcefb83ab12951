#pragma once

#include <windows.h>

namespace kestrune {

// One window of the program. Every window class shares one trampoline
// procedure that finds the object behind the handle and forwards to its
// WndProc, which hands each message to a small typed handler.
class WindowBase {
 public:
  WindowBase() = default;
  virtual ~WindowBase();
  WindowBase(const WindowBase&) = delete;
  WindowBase& operator=(const WindowBase&) = delete;

  HWND hwnd() const { return hwnd_; }

 protected:
  // Registers a class on the trampoline; registering twice is harmless.
  static void RegisterWindowClass(const wchar_t* class_name, HBRUSH background,
                                  HICON icon = nullptr, UINT style = 0);
  bool Create(const wchar_t* class_name, DWORD ex_style, DWORD style, const wchar_t* title,
              const RECT& rect, HWND parent_or_owner, HMENU menu_or_id = nullptr);

  virtual LRESULT WndProc(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Default(UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcW(hwnd_, message, wparam, lparam);
  }

 private:
  static LRESULT CALLBACK Trampoline(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  HWND hwnd_ = nullptr;
};

}  // namespace kestrune
