#pragma once

#include "core/base/date_time.h"
#include "core/commands/values.h"

namespace kestrune {

// The local date and time a moment stands for at `now`: a full date and time
// as given; a time of day alone today, or tomorrow when that second has begun
// already (as `shutdown HH:MM` reads it, and as a daily schedule re-arms).
DateTime ResolveMoment(const MomentRequest& moment, DateTime now);

}  // namespace kestrune
