#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>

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
  enum MenuCommand : UINT { kShow = 1, kExit = 2 };

  TrayWindow(MainForm& form, HICON icon, NotifyIconCall notify_icon = SystemNotifyIcon);
  ~TrayWindow() override;

  // Puts the icon into the tray, once; later calls do nothing. A shell that
  // refuses it leaves the program without one for the whole run: it then
  // minimises to its taskbar button.
  void PlaceIcon();
  // Takes the icon out of the tray, e.g. when the session ends; one not yet
  // placed never is.
  void Remove();
  // The icon's ID, for the balloons shown at it.
  UINT IconId() const { return data_.uID; }

 protected:
  LRESULT WndProc(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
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
  bool added_ = false;
};

// The hint as the tray shows it: tooltips break lines at "\n", the hint
// separates its lines with a carriage return.
std::wstring TrayTip(const std::string& hint);

}  // namespace kestrune
