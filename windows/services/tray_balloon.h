#pragma once

#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <functional>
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

// What the tray icon's callback message says about the balloon (its lParam;
// the event is in the low word with either version of the icon's messages).
enum class BalloonEvent { kNone, kClicked, kClosed };
BalloonEvent BalloonEventOf(LPARAM lparam);

// The heads-up notice as a tray balloon: the summary as its title, the body as
// its text. A balloon offers no actions; the tray window reports a click
// (BalloonEvent::kClicked) as NoticeAction::kOpen and kClosed as on_closed.
class TrayBalloonNotifier : public Notifier {
 public:
  TrayBalloonNotifier(HWND window, UINT icon_id, NotifyIconCall call = SystemNotifyIcon)
      : window_(window), icon_id_(icon_id), call_(std::move(call)) {}

  void Show(const Notice& notice) override;
  void Withdraw() override;

 private:
  HWND window_;
  UINT icon_id_;
  NotifyIconCall call_;
  bool shown_ = false;
};

}  // namespace kestrune
