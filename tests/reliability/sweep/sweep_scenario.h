#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/reliability/sweep/sweep_oracle.h"

namespace kestrune::sweep {

struct ScheduleResult {
  SweepCounts counts;
  std::vector<Violation> violations;
  // The events and ticks of the schedule, when asked for.
  std::vector<std::string> trace;
};

// One random schedule from `seed`: a settings file, a start (sometimes from the
// logon list), then a random run of user actions, passing time, suspend gaps and
// clock changes, and finally time enough for everything to end. The same seed
// gives the same schedule.
ScheduleResult RunSchedule(std::uint64_t seed, bool trace);

}  // namespace kestrune::sweep
