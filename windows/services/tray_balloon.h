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

// Shows a balloon at the tray icon `icon_id` of `window`, replacing one shown
// before; texts longer than the shell takes are cut. A click on it reaches the
// window as NIN_BALLOONUSERCLICK through the icon's callback message.
bool ShowTrayBalloon(HWND window, UINT icon_id, const std::string& title, const std::string& text,
                     const NotifyIconCall& call = Shell_NotifyIconW);
// Takes the balloon away.
bool HideTrayBalloon(HWND window, UINT icon_id, const NotifyIconCall& call = Shell_NotifyIconW);

// The heads-up notice as a tray balloon: the summary as its title, the body as
// its text. A balloon offers no actions; a click on it is the tray window's to
// report as NoticeAction::kOpen.
class TrayBalloonNotifier : public Notifier {
 public:
  TrayBalloonNotifier(HWND window, UINT icon_id, NotifyIconCall call = Shell_NotifyIconW)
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
