#pragma once

#include <cstdint>

#include "core/base/date_time.h"

namespace kestrune {

// Where a postponed target moves: `minutes` later than the old target or than
// now, whichever is later (a target whose moment has come while its warning
// counts down is moved from now). Whole milliseconds, as the clock counts them.
DateTime PostponedTarget(DateTime target, DateTime now, std::int32_t minutes);

}  // namespace kestrune
