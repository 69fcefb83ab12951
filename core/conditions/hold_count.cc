#include "core/conditions/hold_count.h"

namespace kestrune {

void HoldCount::Observe(bool holds, std::chrono::milliseconds at) {
  const bool unbroken = holding_ && holds && last_ && at > *last_ && at - *last_ <= kLongestGap;
  held_ = unbroken ? held_ + (at - *last_) : std::chrono::milliseconds{0};
  holding_ = holds;
  last_ = at;
}

}  // namespace kestrune
