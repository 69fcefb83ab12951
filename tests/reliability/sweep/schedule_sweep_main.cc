// Random schedules on a simulated clock, each checked tick by tick against
// what the program must do (tests/reliability/sweep/sweep_oracle.h).
//
// Usage: schedule_sweep [--schedules N] [--seed S] [--only I] [--trace]
//   --only I --trace  replays schedule I of seed S and prints its events.

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "tests/reliability/sweep/sweep_scenario.h"

namespace {

using namespace kestrune::sweep;

// Derives the seed of one schedule from the sweep's seed and the index alone, so a schedule can be
// replayed without running those before it. Each step is reversible in 64 bits, so under one sweep
// seed no two indexes share a result. The added 1 matters for seed 0, index 0: from zero, all the
// steps would give zero again.
std::uint64_t ScheduleSeed(std::uint64_t seed, std::uint64_t index) {
  std::uint64_t z = seed * 0x9E3779B97F4A7C15ull + index + 1;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Sums field by field, so a new counter needs a line here to reach the totals.
void Add(SweepCounts& total, const SweepCounts& c) {
  total.armings += c.armings;
  total.main_ticks += c.main_ticks;
  total.warning_ticks += c.warning_ticks;
  total.late_stops += c.late_stops;
  total.hand_overs += c.hand_overs;
  total.user_stops += c.user_stops;
  total.cancels += c.cancels;
  total.requests += c.requests;
  total.first_requests_checked += c.first_requests_checked;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t schedules = 100000;
  std::uint64_t seed = 20261215;
  long long only = -1;
  bool trace = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--schedules" && i + 1 < argc) {
      schedules = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--only" && i + 1 < argc) {
      only = std::atoll(argv[++i]);
    } else if (arg == "--trace") {
      trace = true;
    } else {
      std::fprintf(stderr,
                   "usage: schedule_sweep [--schedules N] [--seed S] [--only I] [--trace]\n");
      return 2;
    }
  }

  SweepCounts total;
  std::uint64_t run = 0;
  std::uint64_t violations = 0;
  std::map<std::string, std::uint64_t> by_invariant;
  int shown = 0;
  const std::uint64_t first = only >= 0 ? static_cast<std::uint64_t>(only) : 0;
  // With --only 500 the range is 500 up to but not including 501, whatever --schedules says;
  // without it, the range is 0 up to `schedules`.
  const std::uint64_t last = only >= 0 ? first + 1 : schedules;
  for (std::uint64_t index = first; index < last; ++index) {
    const ScheduleResult result = RunSchedule(ScheduleSeed(seed, index), trace);
    ++run;
    Add(total, result.counts);
    for (const std::string& line : result.trace) std::printf("  %s\n", line.c_str());
    if (result.violations.empty()) continue;
    // Counts single violations, not schedules: one schedule with three of them adds 3 here and
    // uses up one of the ten reports below.
    violations += result.violations.size();
    for (const Violation& v : result.violations) ++by_invariant[v.invariant];
    // Caps the output at ten failing schedules, each shown by its first violation; later ones
    // still enter the totals and the breakdown by invariant.
    if (shown < 10) {
      ++shown;
      std::printf(
          "VIOLATION in schedule %llu: %s: %s\n    replay: schedule_sweep --seed %llu "
          "--only %llu --trace\n",
          static_cast<unsigned long long>(index), result.violations[0].invariant.c_str(),
          result.violations[0].detail.c_str(), static_cast<unsigned long long>(seed),
          static_cast<unsigned long long>(index));
    }
  }

  std::printf(
      "SWEEP schedules=%llu armings=%llu ticks=%llu warning-ticks=%llu hand-overs=%llu "
      "late-stops=%llu stops=%llu cancels=%llu requests=%llu first-requests-checked=%llu "
      "violations=%llu seed=%llu\n",
      static_cast<unsigned long long>(run), static_cast<unsigned long long>(total.armings),
      static_cast<unsigned long long>(total.main_ticks),
      static_cast<unsigned long long>(total.warning_ticks),
      static_cast<unsigned long long>(total.hand_overs),
      static_cast<unsigned long long>(total.late_stops),
      static_cast<unsigned long long>(total.user_stops),
      static_cast<unsigned long long>(total.cancels),
      static_cast<unsigned long long>(total.requests),
      static_cast<unsigned long long>(total.first_requests_checked),
      static_cast<unsigned long long>(violations), static_cast<unsigned long long>(seed));
  for (const auto& [invariant, count] : by_invariant) {
    std::printf("    %s: %llu\n", invariant.c_str(), static_cast<unsigned long long>(count));
  }
  // The exit status is 1 when an invariant was broken, while 2 is kept for a bad command line.
  return violations == 0 ? 0 : 1;
}
