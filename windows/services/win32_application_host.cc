#include "windows/services/win32_application_host.h"

#include "os/windows/utf16.h"

namespace kestrune {

Win32ApplicationHost::Win32ApplicationHost(HICON icon) {
  RegisterWindowClass(kClassName, nullptr, icon);
  // Zero-sized, so that being "shown" only gives it a taskbar button.
  const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
  const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
  Create(kClassName, 0, WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, L"",
         RECT{x, y, x, y}, nullptr);
}

void Win32ApplicationHost::SetTitle(const std::string& title) {
  SetWindowTextW(hwnd(), Utf8ToWide(title).c_str());
}

void Win32ApplicationHost::MinimizeApplication() {
  if (BeforeMinimize) BeforeMinimize();
  // Hides the owned windows and remembers them for the restore; windows the
  // program hid itself are not among them.
  ShowOwnedPopups(hwnd(), FALSE);
  ShowWindow(hwnd(), SW_MINIMIZE);
}

void Win32ApplicationHost::RestoreApplication() {
  ShowWindow(hwnd(), SW_RESTORE);
  ShowOwnedPopups(hwnd(), TRUE);
}

bool Win32ApplicationHost::IsApplicationMinimized() const {
  return IsIconic(hwnd()) != FALSE;
}

void Win32ApplicationHost::SetTaskbarButtonVisible(bool visible) {
  if (!visible) {
    ShowWindow(hwnd(), SW_HIDE);
  } else if (!IsWindowVisible(hwnd())) {
    ShowWindow(hwnd(), IsIconic(hwnd()) ? SW_SHOWMINNOACTIVE : SW_SHOWNA);
  }
}

void Win32ApplicationHost::BringApplicationToFront() {
  SetForegroundWindow(GetLastActivePopup(hwnd()));
}

void Win32ApplicationHost::Terminate() {
  PostQuitMessage(0);
}

LRESULT Win32ApplicationHost::WndProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SYSCOMMAND:
      return OnSysCommand(wparam, lparam);
    case WM_SETFOCUS:
      OnSetFocus();
      return 0;
    case WM_CLOSE:
      if (OnUserClose) OnUserClose();
      return 0;
    case WM_POWERBROADCAST:
      OnPowerBroadcast(wparam);
      return TRUE;
    default:
      return Default(message, wparam, lparam);
  }
}

LRESULT Win32ApplicationHost::OnSysCommand(WPARAM command, LPARAM lparam) {
  switch (command & 0xFFF0) {
    case SC_MINIMIZE:
      if (OnUserMinimize) OnUserMinimize();
      return 0;
    case SC_RESTORE:
      if (IsIconic(hwnd()) && OnUserRestore) {
        OnUserRestore();
        return 0;
      }
      break;
    case SC_CLOSE:
      if (OnUserClose) OnUserClose();
      return 0;
  }
  // SC_MONITORPOWER among them: the default procedure carries it out.
  return Default(WM_SYSCOMMAND, command, lparam);
}

void Win32ApplicationHost::OnPowerBroadcast(WPARAM event) {
  switch (event) {
    case PBT_APMSUSPEND:
      if (OnGoingToSleep) OnGoingToSleep();
      break;
    // Every resume brings the first; the second follows when the user is
    // back at the keyboard. A repeated word finds nothing left to tell.
    case PBT_APMRESUMEAUTOMATIC:
    case PBT_APMRESUMESUSPEND:
      if (OnResumed) OnResumed();
      break;
  }
}

void Win32ApplicationHost::OnSetFocus() {
  // The taskbar button activates this window; the focus belongs to the
  // program's window that had it last.
  const HWND popup = GetLastActivePopup(hwnd());
  if (popup != hwnd() && IsWindowVisible(popup) && IsWindowEnabled(popup)) SetFocus(popup);
}

}  // namespace kestrune
