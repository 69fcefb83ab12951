#include "windows/power/win32_power_requests.h"

#include "windows/power/privileges.h"

namespace kestrune {

void Win32PowerRequests::Request(ActionKind kind) {
  // No default: a kind without its call draws -Wswitch.
  switch (kind) {
    case ActionKind::kShutDown:
      return EndSession(kShutdownFlags);
    case ActionKind::kLogOff:
      return EndSession(kLogoffFlags);
    case ActionKind::kRestart:
      return EndSession(kRebootFlags);
    case ActionKind::kForcedShutDown:
      return EndSession(kForceShutdownFlags);
    case ActionKind::kSuspend:
      return LowPowerState(TRUE);
    case ActionKind::kHibernate:
      return LowPowerState(FALSE);
  }
}

void Win32PowerRequests::EndSession(UINT flags) {
  // Whether the system accepted is not reported.
  ExitWindowsPrivileged(api_, flags);
}

void Win32PowerRequests::LowPowerState(BOOL suspend) {
  if (!SetShutdownPrivilege(api_, true)) return;
  // Returns once the machine has resumed, or at once when refused.
  api_.SetSystemPowerState(suspend, TRUE);
}

void Win32PowerRequests::DisplayLowPower() {
  // lParam 1 is low power; 2 would switch the display off.
  api_.SendMessageW(application_window_, WM_SYSCOMMAND, SC_MONITORPOWER, 1);
}

}  // namespace kestrune
