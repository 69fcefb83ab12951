/*
 * Shows a notice as a balloon on a tray icon, or flashes the taskbar button instead when the shell
 * reports that the user is busy. Showing and hiding both modify an icon that must already have
 * been added, and they touch its balloon fields alone, so its image and tip stay as they are. The
 * notifier remembers whether a balloon or a flashing is outstanding, and withdrawing undoes just
 * that. Shell functions are looked up at run time, and a missing one counts as a failed call.
 */
#include "windows/services/tray_balloon.h"

#include "os/windows/utf16.h"
#include "windows/services/late_bound_function.h"

namespace kestrune {
namespace {

// Copies as much of `text` as `size` characters hold with the terminating
// zero, never splitting a surrogate pair.
template <std::size_t size>
void CopyCut(wchar_t (&target)[size], const std::wstring& text) {
  std::size_t length = text.size() < size ? text.size() : size - 1;
  // Only a cut text can lose half a pair: 70 characters into a target of 64 leave 63, or 62 when
  // the 63rd is a high surrogate.
  if (length > 0 && length < text.size() && IS_HIGH_SURROGATE(text[length - 1])) --length;
  text.copy(target, length);
  target[length] = L'\0';
}

NOTIFYICONDATAW BalloonData(HWND window, UINT icon_id) {
  NOTIFYICONDATAW data = {};
  data.cbSize = sizeof(data);
  data.hWnd = window;
  data.uID = icon_id;
  data.uFlags = NIF_INFO;
  return data;
}

}  // namespace

BOOL SystemNotifyIcon(DWORD message, NOTIFYICONDATAW* data) {
  static const LateBoundFunction<decltype(&::Shell_NotifyIconW)> notify_icon(L"shell32.dll",
                                                                             "Shell_NotifyIconW");
  const auto notify = notify_icon.get();
  return notify != nullptr ? notify(message, data) : FALSE;
}

bool ShowTrayBalloon(HWND window, UINT icon_id, const std::string& title, const std::string& text,
                     const NotifyIconCall& call) {
  NOTIFYICONDATAW data = BalloonData(window, icon_id);
  CopyCut(data.szInfoTitle, Utf8ToWide(title));
  CopyCut(data.szInfo, Utf8ToWide(text));
  data.dwInfoFlags = NIIF_INFO;
  return call(NIM_MODIFY, &data) != FALSE;
}

bool HideTrayBalloon(HWND window, UINT icon_id, const NotifyIconCall& call) {
  // An empty text takes a shown balloon away.
  NOTIFYICONDATAW data = BalloonData(window, icon_id);
  return call(NIM_MODIFY, &data) != FALSE;
}

bool UserTakesNotices(QUERY_USER_NOTIFICATION_STATE state) {
  // Compared as int, since kFullScreenAppState is a plain int and not one of the enumeration's own
  // names.
  switch (static_cast<int>(state)) {
    case QUNS_NOT_PRESENT:
    case QUNS_BUSY:
    case QUNS_RUNNING_D3D_FULL_SCREEN:
    case QUNS_PRESENTATION_MODE:
    case kFullScreenAppState:
      return false;
    default:  // accepts notifications; quiet time, the first hours of a new
              // account, when this notice still matters
      return true;
  }
}

std::optional<QUERY_USER_NOTIFICATION_STATE> SystemNotificationState() {
  static const LateBoundFunction<decltype(&::SHQueryUserNotificationState)> query(
      L"shell32.dll", "SHQueryUserNotificationState");
  const auto function = query.get();
  if (function == nullptr) return std::nullopt;
  QUERY_USER_NOTIFICATION_STATE state = QUNS_ACCEPTS_NOTIFICATIONS;
  if (FAILED(function(&state))) return std::nullopt;
  return state;
}

void FlashTaskbarButton(HWND window, bool on) {
  const DWORD flags = on ? FLASHW_TRAY | FLASHW_TIMERNOFG : FLASHW_STOP;
  // The zero count sets no limit, as the timer flag keeps the flashing going; the zero timeout
  // means the cursor's blink rate.
  FLASHWINFO flash = {sizeof flash, window, flags, 0, 0};
  FlashWindowEx(&flash);
}

BalloonEvent BalloonEventOf(LPARAM lparam) {
  switch (LOWORD(lparam)) {
    case NIN_BALLOONUSERCLICK:
      return BalloonEvent::kClicked;
    case NIN_BALLOONTIMEOUT:  // timed out, or closed by the user
      return BalloonEvent::kClosed;
    default:
      return BalloonEvent::kNone;
  }
}

void TrayBalloonNotifier::Show(const Notice& notice) {
  // Without a callback, or when the state is unknown, the notice goes out as a balloon.
  const std::optional<QUERY_USER_NOTIFICATION_STATE> state = state_ ? state_() : std::nullopt;
  if (state && !UserTakesNotices(*state)) {
    // A balloon left from an earlier notice would stay over the user's full-screen work.
    if (shown_) HideTrayBalloon(window_, icon_id_, call_);
    shown_ = false;
    if (flash_) flash_(true);
    flashing_ = true;
    return;
  }
  // Remembers whether the shell accepted the balloon, so a refused one is not hidden later.
  shown_ = ShowTrayBalloon(window_, icon_id_, notice.summary, notice.body, call_);
}

// Each flag is cleared as its effect is undone, so a second call in a row does nothing.
void TrayBalloonNotifier::Withdraw() {
  if (flashing_ && flash_) flash_(false);
  flashing_ = false;
  if (!shown_) return;
  shown_ = false;
  HideTrayBalloon(window_, icon_id_, call_);
}

}  // namespace kestrune
