#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>
#include <vector>

#include "core/base/subscription.h"
#include "windows/services/tray_balloon.h"
#include "windows/views/window_base.h"

namespace kestrune {

class MainForm;

// The notification-area icon of the main window (Shell_NotifyIconW), its hint
// and its menu. A hidden top-level window receives the icon's messages and
// the shell's "TaskbarCreated" broadcast. The icon itself is placed later
// than the window is made (PlaceIcon): the shell is slow to load and to
// answer, and the main window is shown first.
class TrayWindow : public WindowBase {
 public:
  static constexpr const wchar_t* kClassName = L"KestruneTray";
  static constexpr UINT kCallbackMessage = WM_APP + 1;
  // The timer that offers a refused icon again.
  static constexpr UINT_PTR kRetryTimer = 1;
  enum MenuCommand : UINT { kShow = 1, kExit = 2 };

  TrayWindow(MainForm& form, HICON icon, NotifyIconCall notify_icon = SystemNotifyIcon);
  ~TrayWindow() override;

  // Puts the icon into the tray, once; later calls do nothing. While the shell
  // refuses it (at a logon start Explorer is often not ready) the program
  // minimises to its taskbar button, and the icon is offered again, less and
  // less often (TrayRetryDelayMs), and at once whenever a new taskbar is made.
  void PlaceIcon();
  // Takes the icon out of the tray, e.g. when the session ends; one not yet
  // placed never is.
  void Remove();
  // The icon's ID, for the balloons shown at it.
  UINT IconId() const { return data_.uID; }

 protected:
  LRESULT WndProc(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  // Offers the icon; on a refusal, sets the retry timer.
  void TryAdd();
  bool Add();
  void SyncHint();
  void OnIconMessage(UINT mouse_message);
  // A click on the heads-up balloon brings the window back.
  void OnBalloonEvent(BalloonEvent event);
  void OnTaskbarCreated();
  void ShowMenu();

  MainForm& form_;
  NotifyIconCall notify_icon_;
  NOTIFYICONDATAW data_ = {};
  UINT taskbar_created_ = 0;
  bool placed_ = false;
  bool removed_ = false;
  bool added_ = false;
  int refusals_ = 0;
  Subscription tray_changes_;
};

// How long to wait before offering the icon again after `refusals` refusals
// in a row: from one second, doubling, to a minute at most.
UINT TrayRetryDelayMs(int refusals);

// The hint's lines as the tray shows them: tooltips break lines at "\n".
std::wstring TrayTip(const std::vector<std::string>& lines);

}  // namespace kestrune
