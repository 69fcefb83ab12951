#pragma once

#include <map>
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
  bool IsWholeDisk(std::string_view name);

  ActivityCountersPaths paths_;
  // Each device's answer, asked once: the look in /sys costs more than
  // reading all three files, and a name keeps its kind (a disk plugged in
  // again under the same name is a disk again).
  std::map<std::string, bool, std::less<>> whole_disks_;
};

}  // namespace kestrune
