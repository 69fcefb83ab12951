#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace kestrune {

// Adds up running counters of things that come and go (network interfaces,
// disks) into one total that only grows by what was counted between two
// readings: a thing seen for the first time adds nothing yet, one that went
// takes nothing away, and one whose counter went back (reset) starts again
// from its new value. Summed directly, a new disk's counts since boot would
// show as one second of heavy traffic, and a gone one would make the total
// fall.
class CounterTotal {
 public:
  using Counters = std::vector<std::pair<std::uint64_t, std::uint64_t>>;  // {key, value}

  std::uint64_t Add(const Counters& counters);

 private:
  std::map<std::uint64_t, std::uint64_t> last_;
  std::uint64_t total_ = 0;
};

}  // namespace kestrune
