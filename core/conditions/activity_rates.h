#pragma once

#include <chrono>
#include <optional>

#include "core/conditions/condition.h"
#include "core/conditions/condition_sources.h"

namespace kestrune {

// How busy the computer was between two readings of its counters.
struct ActivityRates {
  std::optional<double> cpu_percent;
  // Kilobytes and megabytes of 1024 and 1024 * 1024 bytes.
  std::optional<double> network_kilobytes_per_second;
  std::optional<double> disk_megabytes_per_second;
};

// The rates over `elapsed` from `earlier` to `later`. A measure is left out
// when either reading lacks it or its counter went backwards (a counter that
// wrapped, an interface that went away); all are when `elapsed` is not
// positive.
ActivityRates RatesBetween(const ActivityReading& earlier, const ActivityReading& later,
                           std::chrono::milliseconds elapsed);

// Every limit the quiet condition asks for is met: its rate is known and
// below the limit.
bool QuietHolds(const Condition& quiet, const ActivityRates& rates);

}  // namespace kestrune
