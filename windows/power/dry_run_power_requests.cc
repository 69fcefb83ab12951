#include "windows/power/dry_run_power_requests.h"

#include <windows.h>

#include <cstdio>

#include "os/windows/utf16.h"
#include "windows/power/win32_request_table.h"

namespace kestrune {

RequestResult DryRunPowerRequests::Request(ActionKind kind) {
  const Win32Request* request = Win32RequestFor(kind);
  if (request == nullptr) return RequestResult::kRefused;
  const std::string label = std::string(request->log_label) + ": ";
  char numbers[160];
  switch (request->call) {
    case Win32Request::Call::kSetSuspendState:
      // SetSuspendState(hibernate, force, wake events disabled).
      log_(label + "SetSuspendState(" + (request->hibernate ? "TRUE" : "FALSE") +
           ", FALSE, FALSE)");
      return RequestResult::kAccepted;
    case Win32Request::Call::kLockWorkStation:
      log_(label + "LockWorkStation()");
      return RequestResult::kAccepted;
    case Win32Request::Call::kRunCommand:
      // The command as the settings hold it, the arguments as written.
      log_(label + "CreateProcessW(" + CommandText(command_ ? command_() : UserCommand{}) + ")");
      return RequestResult::kAccepted;
    case Win32Request::Call::kExitWindows:
      break;
  }
  std::snprintf(numbers, sizeof numbers, "=0x%X, %s=0x%08lX)", request->flags, kPlannedReasonNames,
                static_cast<unsigned long>(kPlannedReason));
  log_(label + "ExitWindowsEx(" + request->flag_names + numbers);
  return RequestResult::kAccepted;
}

void DryRunPowerRequests::DisplayLowPower() {
  log_("DisplayOff: SendMessageW(application window, WM_SYSCOMMAND, SC_MONITORPOWER, " +
       std::to_string(kMonitorOff) + ")");
}

// The path is captured by copy, so the returned function may outlive the caller's string.
DryRunPowerRequests::Log FileAndDebuggerLog(const std::string& path) {
  return [path](const std::string& line) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    char stamp[32];
    // A stamp such as "2024-01-05 07:08:09.042 " takes 24 characters and the null, within the 32
    // available.
    std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u %02u:%02u:%02u.%03u ", now.wYear, now.wMonth,
                  now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
    const std::string text = "Kestrune dry run: " + std::string(stamp) + line + "\r\n";
    OutputDebugStringW(Utf8ToWide(text).c_str());
    // Append access puts each line at the end of the file, which is created if missing. Opening
    // and closing it per line leaves no handle held between requests.
    const HANDLE file = CreateFileW(Utf8ToWide(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // If the file cannot be opened the line is still with the debugger, and the caller is not
    // told.
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
  };
}

}  // namespace kestrune
