#pragma once

#include <chrono>
#include <optional>

namespace kestrune {

// How long something has held without a break, summed over the time between
// its readings. A reading that finds it broken starts the count again, and so
// does a gap between readings longer than kLongestGap or running backwards:
// the computer slept, or the clock was set, and nobody knows what happened
// meanwhile.
class HoldCount {
 public:
  static constexpr std::chrono::milliseconds kLongestGap{5000};

  // `at` is a reading's moment on a clock that summer time and zone changes
  // leave alone.
  void Observe(bool holds, std::chrono::milliseconds at);
  bool Holds() const { return holding_; }
  std::chrono::milliseconds Held() const { return held_; }

 private:
  std::optional<std::chrono::milliseconds> last_;
  bool holding_ = false;
  std::chrono::milliseconds held_{0};
};

}  // namespace kestrune
