#pragma once

#include <functional>
#include <string>

#include "core/power/power_requests.h"

namespace kestrune {

// Writes each request, as the call it would make, to a log instead of sending
// it: for trying the program out without ending the session.
class DryRunPowerRequests : public PowerRequests {
 public:
  using Log = std::function<void(const std::string& line)>;
  explicit DryRunPowerRequests(Log log) : log_(std::move(log)) {}

  RequestResult Request(ActionKind kind) override;
  void DisplayLowPower() override;

 private:
  Log log_;
};

// A log that appends each line, with the local time, to a UTF-8 file and
// hands it to the debugger (OutputDebugString).
DryRunPowerRequests::Log FileAndDebuggerLog(const std::string& path);

}  // namespace kestrune
