/*
 * Puts the program's icon in the notification area, turns the shell's messages about it into
 * operations on the form, and runs its menu. PlaceIcon starts it; TryAdd then repeats on a timer,
 * at growing delays, until the shell takes the icon, and a newly made taskbar starts the attempts
 * afresh. Three flags steer this: placed_ once the icon is due, added_ while the shell has it,
 * removed_ once it is out for good. TryAdd tells the form's tray whether the icon went in.
 */
#include "windows/views/tray_window.h"

#include "core/program/main_form.h"
#include "os/windows/utf16.h"
#include "windows/services/tray_balloon.h"

namespace kestrune {
namespace {

UINT MenuIdOf(TrayCommand command) {
  // Whatever is not kShow counts as kExit, so a further command would need its own id here.
  return command == TrayCommand::kShow ? TrayWindow::kShow : TrayWindow::kExit;
}

}  // namespace

UINT TrayRetryDelayMs(int refusals) {
  constexpr UINT kFirst = 1000;
  constexpr UINT kLongest = 60000;
  UINT delay = kFirst;
  // Doubling stops once the limit is reached, so large counts do not overflow: 1 refusal gives
  // 1000, 2 give 2000, 6 give 32000, and 7 reach 64000, returned as 60000.
  for (int i = 1; i < refusals && delay < kLongest; ++i) delay *= 2;
  return delay < kLongest ? delay : kLongest;
}

std::wstring TrayTip(const std::vector<std::string>& lines) {
  std::wstring tip;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) tip += L'\n';
    tip += Utf8ToWide(lines[i]);
  }
  return tip;
}

TrayWindow::TrayWindow(MainForm& form, HICON icon, NotifyIconCall notify_icon)
    : form_(form), notify_icon_(std::move(notify_icon)) {
  RegisterWindowClass(kClassName, nullptr);
  // An unowned top-level window rather than a message-only one: TaskbarCreated is broadcast, and
  // broadcasts do not reach message-only windows.
  Create(kClassName, 0, WS_POPUP, L"", RECT{0, 0, 0, 0}, nullptr);
  taskbar_created_ = RegisterWindowMessageW(L"TaskbarCreated");

  data_.cbSize = sizeof data_;
  data_.hWnd = hwnd();
  data_.uID = 1;
  data_.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
  data_.uCallbackMessage = kCallbackMessage;
  data_.hIcon = icon;
  lstrcpynW(data_.szTip, TrayTip(form_.tray.ShownHintLines()).c_str(), ARRAYSIZE(data_.szTip));
  tray_changes_ = form_.tray.Subscribe([this] { SyncHint(); });
}

TrayWindow::~TrayWindow() {
  Remove();
}

void TrayWindow::PlaceIcon() {
  if (placed_) return;
  placed_ = true;
  TryAdd();
}

void TrayWindow::TryAdd() {
  KillTimer(hwnd(), kRetryTimer);
  if (removed_) return;
  if (Add()) {
    refusals_ = 0;
    form_.tray.SetAvailable(true);
    return;
  }
  form_.tray.SetAvailable(false);
  SetTimer(hwnd(), kRetryTimer, TrayRetryDelayMs(++refusals_), nullptr);
}

bool TrayWindow::Add() {
  added_ = notify_icon_(NIM_ADD, &data_) != FALSE;
  // A busy shell can time the call out and still add the icon: if it is
  // there, it takes a change.
  if (!added_) added_ = notify_icon_(NIM_MODIFY, &data_) != FALSE;
  return added_;
}

void TrayWindow::Remove() {
  placed_ = true;
  removed_ = true;
  KillTimer(hwnd(), kRetryTimer);
  if (added_) notify_icon_(NIM_DELETE, &data_);
  added_ = false;
}

void TrayWindow::SyncHint() {
  const std::wstring tip = TrayTip(form_.tray.ShownHintLines());
  if (tip == data_.szTip) return;
  // Kept in data_ even without an icon, so the next attempt to add it carries the current hint.
  lstrcpynW(data_.szTip, tip.c_str(), ARRAYSIZE(data_.szTip));
  if (added_) notify_icon_(NIM_MODIFY, &data_);
}

LRESULT TrayWindow::WndProc(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kCallbackMessage) {
    OnBalloonEvent(BalloonEventOf(lparam));
    OnIconMessage(LOWORD(lparam));
    return 0;
  }
  // Registration gives 0 on failure, which is also WM_NULL; ShowMenu posts that message, and
  // without the second test it would then pass for a new taskbar.
  if (message == taskbar_created_ && taskbar_created_ != 0) {
    OnTaskbarCreated();
    return 0;
  }
  if (message == WM_TIMER && wparam == kRetryTimer) {
    // One already queued when the icon went in is stale.
    if (added_) {
      KillTimer(hwnd(), kRetryTimer);
    } else {
      TryAdd();
    }
    return 0;
  }
  return Default(message, wparam, lparam);
}

void TrayWindow::OnIconMessage(UINT mouse_message) {
  switch (mouse_message) {
    case WM_LBUTTONDBLCLK:
      form_.Dispatch([this] { form_.tray.RestoreFromTray(); });
      break;
    case WM_RBUTTONUP:
      ShowMenu();
      break;
  }
}

void TrayWindow::OnBalloonEvent(BalloonEvent event) {
  switch (event) {
    case BalloonEvent::kClicked:
      form_.Dispatch([this] { form_.OnNoticeAction(NoticeAction::kOpen); });
      break;
    case BalloonEvent::kClosed:
      form_.Dispatch([this] { form_.OnNoticeClosed(); });
      break;
    case BalloonEvent::kNone:
      break;
  }
}

void TrayWindow::OnTaskbarCreated() {
  // A new taskbar holds no icons: this one goes back in, or in at last after
  // refusals, unless it is not due yet or was taken out for good.
  if (!placed_ || removed_) return;
  added_ = false;
  refusals_ = 0;
  TryAdd();
}

void TrayWindow::ShowMenu() {
  // A copy kept while the menu is open: messages still run then and the form may change, yet the
  // choice is matched against the items shown.
  const std::vector<TrayMenuItem> items = form_.tray.MenuItems();
  const HMENU menu = CreatePopupMenu();
  for (const TrayMenuItem& item : items) {
    if (item.command) {
      AppendMenuW(menu, MF_STRING, MenuIdOf(*item.command), Utf8ToWide(item.caption).c_str());
    } else {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    }
  }
  POINT at;
  GetCursorPos(&at);
  // Without the foreground the menu would not close when clicked away.
  SetForegroundWindow(hwnd());
  form_.tray.MenuOpened();
  const UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x,
                                     at.y, 0, hwnd(), nullptr);
  form_.tray.MenuClosed();
  // Goes with the SetForegroundWindow call above: without it the menu can vanish at once the next
  // time it is opened.
  PostMessageW(hwnd(), WM_NULL, 0, 0);
  DestroyMenu(menu);
  // A dismissed menu returns 0 and so matches no item, which relies on the menu ids not being
  // zero.
  for (const TrayMenuItem& item : items) {
    if (item.command && chosen == MenuIdOf(*item.command)) form_.tray.MenuItemChosen(*item.command);
  }
}

}  // namespace kestrune
