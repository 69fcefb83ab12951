#pragma once

#include <windows.h>

#include "core/power/power_requests.h"
#include "windows/power/power_api.h"

namespace kestrune {

// The session-end codes of ExitWindowsEx for the four session requests.
inline constexpr UINT kShutdownFlags = EWX_SHUTDOWN;                   // 1
inline constexpr UINT kLogoffFlags = EWX_LOGOFF;                       // 0
inline constexpr UINT kRebootFlags = EWX_REBOOT;                       // 2
inline constexpr UINT kForceShutdownFlags = EWX_SHUTDOWN | EWX_FORCE;  // 5

// The power requests on Windows. The display request goes to the application
// window: the hidden top-level window that owns the program's windows.
class Win32PowerRequests : public PowerRequests {
 public:
  Win32PowerRequests(const PowerApi& api, HWND application_window)
      : api_(api), application_window_(application_window) {}

  void Request(ActionKind kind) override;
  void DisplayLowPower() override;

 private:
  void EndSession(UINT flags);
  void LowPowerState(BOOL suspend);

  const PowerApi& api_;
  HWND application_window_;
};

}  // namespace kestrune
