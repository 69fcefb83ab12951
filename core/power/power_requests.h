#pragma once

namespace kestrune {

// The requests the program can make of the operating system. Each back-end maps
// them onto its own calls; failures are not reported to the caller.
class PowerRequests {
 public:
  virtual ~PowerRequests() = default;
  virtual void Shutdown() = 0;
  virtual void Logoff() = 0;
  virtual void Reboot() = 0;
  virtual void ForceShutdown() = 0;
  virtual void Suspend() = 0;
  virtual void Hibernate() = 0;
  // The display's low-power mode; the schedule is not touched.
  virtual void DisplayLowPower() = 0;
};

}  // namespace kestrune
