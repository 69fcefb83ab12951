#include "linux/services/proc_activity_counters.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

#include "os/posix/activity_counters_text.h"

namespace kestrune {
namespace {

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

std::optional<ActivityReading> ProcActivityCounters::Read() {
  const auto stat = ReadFile(paths_.stat);
  const auto ticks = stat ? ParseProcessorTicks(*stat) : std::nullopt;
  if (!ticks) return std::nullopt;
  ActivityReading reading;
  reading.cpu_busy = ticks->busy;
  reading.cpu_total = ticks->total;
  if (const auto network = ReadFile(paths_.network)) {
    reading.network_bytes = ParseNetworkBytes(*network);
  }
  if (const auto disks = ReadFile(paths_.disks)) {
    reading.disk_bytes = ParseDiskBytes(*disks, [this](std::string_view name) {
      const std::string device = paths_.block_devices + "/" + std::string(name) + "/device";
      return ::access(device.c_str(), F_OK) == 0;
    });
  }
  return reading;
}

}  // namespace kestrune
