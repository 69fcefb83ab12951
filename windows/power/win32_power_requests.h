#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "core/power/command_request.h"
#include "core/power/power_requests.h"
#include "windows/power/power_api.h"

namespace kestrune {

// A request the system did not carry out, with the system's own reason, kept
// until the next request so the program can tell the user why.
struct PowerRequestFailure {
  // The call that failed: "ExitWindowsEx", "SetSuspendState",
  // "LockWorkStation", "CreateProcessW", or "SeShutdownPrivilege" when the
  // privilege could not be enabled.
  std::string call;
  // 0 for a command that could not start: `text` says why.
  DWORD error;
  // The system's words for `error`, in the user's language, without the
  // line break the system ends them with; empty when it has none.
  std::string text;
};

// The power requests on Windows. The display request goes to the application
// window: the hidden top-level window that owns the program's windows.
class Win32PowerRequests : public PowerRequests {
 public:
  // Without `command` the run-a-command action is refused.
  Win32PowerRequests(const PowerApi& api, HWND application_window,
                     CommandRequest* command = nullptr)
      : api_(api), application_window_(application_window), command_(command) {}

  // Accepted or refused: every call returns once the system has answered. A
  // command that cannot start is refused for good.
  RequestResult Request(ActionKind kind) override;

  // Told of each request the system refused, as it returns.
  using FailureReport = std::function<void(ActionKind, const PowerRequestFailure&)>;
  FailureReport OnFailure;
  void DisplayLowPower() override;

  // The last request's failure; none when it was accepted (a sleep state:
  // when the machine slept and came back) or no request was made yet.
  const std::optional<PowerRequestFailure>& last_failure() const { return last_failure_; }

 private:
  void EndSession(UINT flags);
  void SleepState(bool hibernate);
  void RunCommand();
  void Failed(const char* call, DWORD error);

  const PowerApi& api_;
  HWND application_window_;
  CommandRequest* command_;
  std::optional<PowerRequestFailure> last_failure_;
};

}  // namespace kestrune
