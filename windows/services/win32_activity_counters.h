#pragma once

#include <optional>

#include "core/conditions/condition_sources.h"
#include "windows/services/counter_total.h"

namespace kestrune {

// The machine's processor time (GetSystemTimes), the bytes of its network
// interfaces but loopback (GetIfTable2, from iphlpapi, loaded at the first
// reading) and of its physical disks (the disk driver's performance
// counters). Network and disk totals follow interfaces and disks that come
// and go without a jump.
class Win32ActivityCounters : public ActivityCounters {
 public:
  std::optional<ActivityReading> Read() override;

 private:
  std::optional<std::uint64_t> NetworkBytes();
  std::optional<std::uint64_t> DiskBytes();

  CounterTotal network_;
  CounterTotal disks_;
};

}  // namespace kestrune
