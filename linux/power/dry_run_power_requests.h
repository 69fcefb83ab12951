#pragma once

#include <ostream>

#include "core/power/power_requests.h"

namespace kestrune {

// Names every request on `out` instead of making it, so the whole program can
// be exercised on a machine that must keep running.
class DryRunPowerRequests : public PowerRequests {
 public:
  explicit DryRunPowerRequests(std::ostream& out) : out_(out) {}
  void Shutdown() override { Print("power off"); }
  void Logoff() override { Print("log off"); }
  void Reboot() override { Print("reboot"); }
  void ForceShutdown() override { Print("forced power off"); }
  void Suspend() override { Print("suspend"); }
  void Hibernate() override { Print("hibernate"); }
  void DisplayLowPower() override { Print("display low power"); }

 private:
  void Print(const char* kind) { out_ << "dry-run: " << kind << std::endl; }
  std::ostream& out_;
};

}  // namespace kestrune
