#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "core/base/application_host.h"
#include "windows/views/window_base.h"

namespace kestrune {

// The hidden application window: it owns the program's windows, carries the
// taskbar button (the main window has none of its own) and receives the
// display's low-power request. Minimising it hides every window it owns.
class Win32ApplicationHost : public ApplicationHost, public WindowBase {
 public:
  static constexpr const wchar_t* kClassName = L"TApplication";

  explicit Win32ApplicationHost(HICON icon);

  void SetTitle(const std::string& title);

  void MinimizeApplication() override;
  void RestoreApplication() override;
  bool IsApplicationMinimized() const override;
  void SetTaskbarButtonVisible(bool visible) override;
  void BringApplicationToFront() override;
  void Terminate() override;

  // The user's own minimise, restore and close of the program (taskbar button,
  // the main window's minimise box), reported to the front-end.
  std::function<void()> OnUserMinimize;
  std::function<void()> OnUserRestore;
  std::function<void()> OnUserClose;
  // Called first whenever the program minimises, whoever asks: what the
  // minimised program needs (its tray icon) is made ready in time.
  std::function<void()> BeforeMinimize;
  // The system's word that the computer goes to sleep and is back. Sent to
  // the top-level windows that own none: this one.
  std::function<void()> OnGoingToSleep;
  std::function<void()> OnResumed;

 protected:
  LRESULT WndProc(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  LRESULT OnSysCommand(WPARAM command, LPARAM lparam);
  void OnSetFocus();
  void OnPowerBroadcast(WPARAM event);
};

}  // namespace kestrune
