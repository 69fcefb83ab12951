/*
 * Keeps a running total by adding each key's rise since the previous reading, which the new
 * reading then replaces.
 */
#include "windows/services/counter_total.h"

namespace kestrune {

std::uint64_t CounterTotal::Add(const Counters& counters) {
  std::map<std::uint64_t, std::uint64_t> seen;
  for (const auto& [key, value] : counters) {
    const auto last = last_.find(key);
    // A key read as 100, 150, 20 and 30 adds 50, nothing, then 10.
    if (last != last_.end() && value >= last->second) total_ += value - last->second;
    seen[key] = value;
  }
  last_ = std::move(seen);
  return total_;
}

}  // namespace kestrune
