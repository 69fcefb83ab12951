#include "windows/power/dry_run_power_requests.h"

#include <windows.h>

#include <cstdio>

#include "os/windows/utf16.h"

namespace kestrune {

void DryRunPowerRequests::Request(ActionKind kind) {
  // No default: a kind without its line draws -Wswitch.
  switch (kind) {
    case ActionKind::kShutDown:
      return log_("Shutdown: ExitWindowsEx(EWX_SHUTDOWN=1, 0)");
    case ActionKind::kLogOff:
      return log_("Logoff: ExitWindowsEx(EWX_LOGOFF=0, 0)");
    case ActionKind::kRestart:
      return log_("Reboot: ExitWindowsEx(EWX_REBOOT=2, 0)");
    case ActionKind::kForcedShutDown:
      return log_("ForceShutdown: ExitWindowsEx(EWX_SHUTDOWN|EWX_FORCE=5, 0)");
    case ActionKind::kSuspend:
      return log_("Suspend: SetSystemPowerState(TRUE, TRUE)");
    case ActionKind::kHibernate:
      return log_("Hibernate: SetSystemPowerState(FALSE, TRUE)");
  }
}

void DryRunPowerRequests::DisplayLowPower() {
  log_("DisplayLowPower: SendMessageW(application window, WM_SYSCOMMAND, SC_MONITORPOWER, 1)");
}

DryRunPowerRequests::Log FileAndDebuggerLog(const std::string& path) {
  return [path](const std::string& line) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u %02u:%02u:%02u.%03u ", now.wYear, now.wMonth,
                  now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
    const std::string text = "Kestrune dry run: " + std::string(stamp) + line + "\r\n";
    OutputDebugStringW(Utf8ToWide(text).c_str());
    const HANDLE file = CreateFileW(Utf8ToWide(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
  };
}

}  // namespace kestrune
