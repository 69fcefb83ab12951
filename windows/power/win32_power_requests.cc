#include "windows/power/win32_power_requests.h"

#include "windows/power/privileges.h"
#include "windows/power/system_error_text.h"
#include "windows/power/win32_request_table.h"

namespace kestrune {

RequestResult Win32PowerRequests::Request(ActionKind kind) {
  last_failure_.reset();
  const Win32Request* request = Win32RequestFor(kind);
  if (request == nullptr) return RequestResult::kRefused;
  switch (request->call) {
    case Win32Request::Call::kExitWindows:
      EndSession(request->flags);
      break;
    case Win32Request::Call::kSetSuspendState:
      SleepState(request->hibernate);
      break;
    case Win32Request::Call::kLockWorkStation:
      // Returns once the lock is under way; no privilege is needed.
      if (!api_.LockWorkStation()) Failed("LockWorkStation", api_.GetLastError());
      break;
    case Win32Request::Call::kRunCommand:
      RunCommand();
      break;
  }
  if (!last_failure_) return RequestResult::kAccepted;
  if (OnFailure) OnFailure(kind, *last_failure_);
  // A process that could not be made now cannot be made a second later; the
  // session calls may succeed then (a privilege, a busy moment).
  return request->call == Win32Request::Call::kRunCommand ? RequestResult::kRefusedForGood
                                                          : RequestResult::kRefused;
}

void Win32PowerRequests::EndSession(UINT flags) {
  if (!ExitWindowsPrivileged(api_, flags, kPlannedReason)) {
    Failed("ExitWindowsEx", api_.GetLastError());
  }
}

void Win32PowerRequests::SleepState(bool hibernate) {
  if (!SetShutdownPrivilege(api_, true))
    return Failed(kShutdownPrivilegeNameA, ERROR_PRIVILEGE_NOT_HELD);
  // Returns once the machine has resumed, or at once when refused: with no
  // standby (Modern Standby machines) or hibernation turned off. Force has no
  // effect since Vista; wake events stay on, so a wake timer can end the
  // sleep.
  if (!api_.SetSuspendState(hibernate ? TRUE : FALSE, FALSE, FALSE)) {
    Failed("SetSuspendState", api_.GetLastError());
  }
}

void Win32PowerRequests::RunCommand() {
  const CommandRequest::Outcome outcome =
      command_ ? command_->Run() : CommandRequest::Outcome{false, "no command can be run here"};
  if (!outcome.started) last_failure_ = PowerRequestFailure{"CreateProcessW", 0, outcome.reason};
}

void Win32PowerRequests::Failed(const char* call, DWORD error) {
  last_failure_ = PowerRequestFailure{call, error, SystemErrorText(error)};
}

void Win32PowerRequests::DisplayLowPower() {
  api_.SendMessageW(application_window_, WM_SYSCOMMAND, SC_MONITORPOWER, kMonitorOff);
}

}  // namespace kestrune
