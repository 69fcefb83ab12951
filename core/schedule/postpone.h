#pragma once

#include <cstdint>

#include "core/base/date_time.h"
#include "core/settings/policy.h"

namespace kestrune {

// Where a postponed target moves: `minutes` later than the old target or than
// now, whichever is later (a target whose moment has come while its warning
// counts down is moved from now). Whole milliseconds, as the clock counts them.
DateTime PostponedTarget(DateTime target, DateTime now, std::int32_t minutes);

// How far the warning's button and the notice postpone: the snooze minutes,
// or the longest postpone the administrator allows when that is shorter.
std::int32_t PostponeMinutes(std::int32_t snooze_minutes, const PolicyLimits& limits);

}  // namespace kestrune
