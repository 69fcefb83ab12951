#pragma once

#include <cstdint>

#include "core/conditions/condition.h"

namespace kestrune {

// How far one awaited condition has come.
struct ConditionProgress {
  Condition condition;
  // It holds at the last reading.
  bool holds = false;
  // How long it has held without a break, and how long it must.
  std::int64_t held_seconds = 0;
  std::int64_t needed_seconds = 0;

  bool Met() const { return holds && held_seconds >= needed_seconds; }
  bool operator==(const ConditionProgress&) const = default;
};

}  // namespace kestrune
