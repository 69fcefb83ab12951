#pragma once

#include <windows.h>

#include "core/base/date_time.h"

namespace kestrune {

// The core's date-time value as the system's SYSTEMTIME, to the millisecond.
SYSTEMTIME ToSystemTime(DateTime value);

}  // namespace kestrune
