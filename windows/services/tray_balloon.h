#pragma once

#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <functional>
#include <optional>
#include <string>

#include "core/alerts/notifier.h"

namespace kestrune {

// Shell_NotifyIconW, or a stand-in that records the call.
using NotifyIconCall = std::function<BOOL(DWORD message, NOTIFYICONDATAW* data)>;

// Shell_NotifyIconW of the system's SHELL32, loaded at the first call (the
// tray comes after the first window); FALSE without it.
BOOL SystemNotifyIcon(DWORD message, NOTIFYICONDATAW* data);

// Shows a balloon at the tray icon `icon_id` of `window`, replacing one shown
// before; texts longer than the shell takes are cut. A click on it reaches the
// window as NIN_BALLOONUSERCLICK through the icon's callback message.
bool ShowTrayBalloon(HWND window, UINT icon_id, const std::string& title, const std::string& text,
                     const NotifyIconCall& call = SystemNotifyIcon);
// Takes the balloon away.
bool HideTrayBalloon(HWND window, UINT icon_id, const NotifyIconCall& call = SystemNotifyIcon);

// QUNS_APP, a full-screen app in front (Windows 8 on), which the headers
// name only for builds that need Windows 8.
inline constexpr int kFullScreenAppState = 7;

// Whether the user is free to see a notice now: false while a full-screen
// game or a presentation runs, the user has marked themselves busy, a
// full-screen app is in front, or no one is at the session (screen saver,
// locked, switched away). True when the shell does not say.
bool UserTakesNotices(QUERY_USER_NOTIFICATION_STATE state);
// SHQueryUserNotificationState of the system's SHELL32, loaded at the first
// call; none without it or when it fails.
std::optional<QUERY_USER_NOTIFICATION_STATE> SystemNotificationState();
using NotificationStateCall = std::function<std::optional<QUERY_USER_NOTIFICATION_STATE>()>;

// What the tray icon's callback message says about the balloon (its lParam;
// the event is in the low word with either version of the icon's messages).
enum class BalloonEvent { kNone, kClicked, kClosed };
BalloonEvent BalloonEventOf(LPARAM lparam);

// The heads-up notice as a tray balloon: the summary as its title, the body as
// its text. A balloon offers no actions; the tray window reports a click
// (BalloonEvent::kClicked) as NoticeAction::kOpen and kClosed as on_closed.
// While the user is busy (UserTakesNotices) no balloon pops up over their
// presentation or game; the taskbar button flashes instead, until the notice
// is withdrawn.
class TrayBalloonNotifier : public Notifier {
 public:
  // `flash`: starts (true) or stops (false) the taskbar button's flashing.
  using Flash = std::function<void(bool on)>;
  TrayBalloonNotifier(HWND window, UINT icon_id, NotifyIconCall call = SystemNotifyIcon,
                      NotificationStateCall state = SystemNotificationState, Flash flash = {})
      : window_(window),
        icon_id_(icon_id),
        call_(std::move(call)),
        state_(std::move(state)),
        flash_(std::move(flash)) {}

  void Show(const Notice& notice) override;
  void Withdraw() override;

 private:
  HWND window_;
  UINT icon_id_;
  NotifyIconCall call_;
  NotificationStateCall state_;
  Flash flash_;
  bool shown_ = false;
  bool flashing_ = false;
};

// Flashes the taskbar button of `window` until it comes to the front, or
// stops the flashing.
void FlashTaskbarButton(HWND window, bool on);

}  // namespace kestrune
