#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace kestrune {

// The processor's time since boot in clock ticks, from /proc/stat's first
// "cpu" line.
struct ProcessorTicks {
  // Everything but idle and waiting for input/output: a machine waiting on a
  // slow disk is not busy working.
  std::uint64_t busy = 0;
  std::uint64_t total = 0;
};

// None when the text has no complete "cpu" line.
std::optional<ProcessorTicks> ParseProcessorTicks(std::string_view proc_stat);

// Bytes received plus sent over every interface but loopback, from the text
// of /proc/net/dev. Lines that do not read as an interface's counters are
// left out; none when no line does.
std::optional<std::uint64_t> ParseNetworkBytes(std::string_view proc_net_dev);

// Bytes read plus written on the devices `is_whole_disk` accepts, from the
// text of /proc/diskstats (which counts in 512-byte sectors whatever the
// disk's own sector size). A partition or a mapped device over a disk would
// count the same bytes twice. Lines that do not read as a device's counters
// are left out; none when no line does.
std::optional<std::uint64_t> ParseDiskBytes(
    std::string_view proc_diskstats, const std::function<bool(std::string_view)>& is_whole_disk);

}  // namespace kestrune
