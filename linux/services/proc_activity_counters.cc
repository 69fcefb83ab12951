#include "linux/services/proc_activity_counters.h"

#include <unistd.h>

#include "os/posix/activity_counters_text.h"
#include "os/posix/whole_file.h"

namespace kestrune {

std::optional<ActivityReading> ProcActivityCounters::Read() {
  const auto stat = ReadWholeFile(paths_.stat);
  const auto ticks = stat ? ParseProcessorTicks(*stat) : std::nullopt;
  if (!ticks) return std::nullopt;
  ActivityReading reading;
  reading.cpu_busy = ticks->busy;
  reading.cpu_total = ticks->total;
  if (const auto network = ReadWholeFile(paths_.network)) {
    reading.network_bytes = ParseNetworkBytes(*network);
  }
  if (const auto disks = ReadWholeFile(paths_.disks)) {
    reading.disk_bytes =
        ParseDiskBytes(*disks, [this](std::string_view name) { return IsWholeDisk(name); });
  }
  return reading;
}

bool ProcActivityCounters::IsWholeDisk(std::string_view name) {
  if (const auto known = whole_disks_.find(name); known != whole_disks_.end()) {
    return known->second;
  }
  const std::string device = paths_.block_devices + "/" + std::string(name) + "/device";
  const bool whole = ::access(device.c_str(), F_OK) == 0;
  whole_disks_.emplace(std::string(name), whole);
  return whole;
}

}  // namespace kestrune
