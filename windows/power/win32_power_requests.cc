#include "windows/power/win32_power_requests.h"

#include "windows/power/privileges.h"

namespace kestrune {

void Win32PowerRequests::Shutdown() {
  ExitWindowsPrivileged(api_, kShutdownFlags);
}
void Win32PowerRequests::Logoff() {
  ExitWindowsPrivileged(api_, kLogoffFlags);
}
void Win32PowerRequests::Reboot() {
  ExitWindowsPrivileged(api_, kRebootFlags);
}
void Win32PowerRequests::ForceShutdown() {
  ExitWindowsPrivileged(api_, kForceShutdownFlags);
}

void Win32PowerRequests::Suspend() {
  LowPowerState(TRUE);
}
void Win32PowerRequests::Hibernate() {
  LowPowerState(FALSE);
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
