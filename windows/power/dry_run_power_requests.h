#pragma once

#include <functional>
#include <string>

#include "core/power/power_requests.h"
#include "core/power/user_command.h"

namespace kestrune {

// Writes each request, as the call it would make, to a log instead of sending
// it: for trying the program out without ending the session.
class DryRunPowerRequests : public PowerRequests {
 public:
  using Log = std::function<void(const std::string& line)>;
  // `command` gives the command a run-a-command request names.
  explicit DryRunPowerRequests(Log log, UserCommandSource command = {})
      : log_(std::move(log)), command_(std::move(command)) {}

  RequestResult Request(ActionKind kind) override;
  void DisplayLowPower() override;

 private:
  Log log_;
  UserCommandSource command_;
};

// A log that appends each line, with the local time, to a UTF-8 file and
// hands it to the debugger (OutputDebugString).
DryRunPowerRequests::Log FileAndDebuggerLog(const std::string& path);

}  // namespace kestrune
