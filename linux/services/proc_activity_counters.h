#pragma once

#include <string>

#include "core/conditions/condition_sources.h"

namespace kestrune {

// Where the kernel's counters are read: elsewhere in tests.
struct ActivityCountersPaths {
  std::string stat = "/proc/stat";
  std::string network = "/proc/net/dev";
  std::string disks = "/proc/diskstats";
  // A whole disk has a directory here with a "device" link: partitions
  // sit one level down, and loop, RAM and mapped devices (LVM, RAID,
  // encryption, over disks already counted) have no device.
  std::string block_devices = "/sys/block";
};

// The kernel's running totals of processor, network and disk use.
class ProcActivityCounters : public ActivityCounters {
 public:
  ProcActivityCounters() = default;
  explicit ProcActivityCounters(ActivityCountersPaths paths) : paths_(std::move(paths)) {}

  std::optional<ActivityReading> Read() override;

 private:
  ActivityCountersPaths paths_;
};

}  // namespace kestrune
