#pragma once

#include <ostream>

#include "core/power/power_requests.h"

namespace kestrune {

// Names every request on `out` instead of making it, so the whole program can
// be exercised on a machine that must keep running.
class DryRunPowerRequests : public PowerRequests {
 public:
  explicit DryRunPowerRequests(std::ostream& out) : out_(out) {}
  RequestOutcome Request(ActionKind kind) override;
  void DisplayLowPower() override { Print("display low power"); }

 private:
  RequestOutcome Print(const char* what) {
    out_ << "dry-run: " << what << std::endl;
    return RequestOutcome::kAccepted;
  }
  std::ostream& out_;
};

}  // namespace kestrune
