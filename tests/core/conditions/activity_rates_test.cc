/*
 * Checks how two activity readings become rates, and how those rates are held against the limits
 * of a quiet condition. RatesBetween fills each rate separately, so one bad counter leaves the
 * others usable, and QuietHolds then looks at just the rates the condition limits. The readings
 * are built by hand, so no real counter or clock takes part.
 */
#include "core/conditions/activity_rates.h"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using std::chrono::milliseconds;

// The network and disk counts may be std::nullopt, for a counter that could not be read.
ActivityReading Reading(std::uint64_t busy, std::uint64_t total, std::optional<std::uint64_t> net,
                        std::optional<std::uint64_t> disk) {
  ActivityReading r;
  r.cpu_busy = busy;
  r.cpu_total = total;
  r.network_bytes = net;
  r.disk_bytes = disk;
  return r;
}

TEST(ActivityRatesTest, RatesComeFromTheDifferencesOverTheElapsedTime) {
  const ActivityReading earlier = Reading(100, 1000, 0, 0);
  // Two seconds: 100 KB/s over the network, 3 MB/s on disk, a quarter busy.
  const ActivityReading later = Reading(350, 2000, 200 * 1024, 6 * 1024 * 1024);
  // Busy moved by 250 while the total moved by 1000, which gives 25%. The byte counts are divided
  // by 1024 or 1024 * 1024, then by two seconds.
  const ActivityRates rates = RatesBetween(earlier, later, milliseconds(2000));
  EXPECT_DOUBLE_EQ(*rates.cpu_percent, 25.0);
  EXPECT_DOUBLE_EQ(*rates.network_kilobytes_per_second, 100.0);
  EXPECT_DOUBLE_EQ(*rates.disk_megabytes_per_second, 3.0);
  // The processor's share does not depend on the time between readings.
  EXPECT_DOUBLE_EQ(*RatesBetween(earlier, later, milliseconds(4000)).cpu_percent, 25.0);
  EXPECT_DOUBLE_EQ(*RatesBetween(earlier, later, milliseconds(4000)).network_kilobytes_per_second,
                   50.0);
}

TEST(ActivityRatesTest, AMeasureWithoutTwoGoodReadingsIsLeftOut) {
  struct Case {
    const char* what;
    ActivityReading earlier;
    ActivityReading later;
    std::int64_t elapsed_ms;
    bool cpu, net, disk;
  };
  // A zero or negative time drops all three rates, even the processor's, whose share is not
  // divided by time. Otherwise a loss stays with its own counter: the network falling from 500 to
  // 100 costs the network rate alone.
  const Case cases[] = {
      {"no time passed", Reading(0, 0, 0, 0), Reading(1, 10, 1, 1), 0, false, false, false},
      {"the clock went back", Reading(0, 0, 0, 0), Reading(1, 10, 1, 1), -5, false, false, false},
      {"the processor's total did not move", Reading(5, 10, 0, 0), Reading(5, 10, 1, 1), 1000,
       false, true, true},
      {"a counter wrapped", Reading(5, 10, 500, 500), Reading(6, 20, 100, 600), 1000, true, false,
       true},
      {"no network counter later", Reading(5, 10, 0, 0), Reading(6, 20, std::nullopt, 1), 1000,
       true, false, true},
      {"no disk counter before", Reading(5, 10, 0, std::nullopt), Reading(6, 20, 1, 1), 1000, true,
       true, false},
  };
  for (const Case& c : cases) {
    const ActivityRates rates = RatesBetween(c.earlier, c.later, milliseconds(c.elapsed_ms));
    EXPECT_EQ(rates.cpu_percent.has_value(), c.cpu) << c.what;
    EXPECT_EQ(rates.network_kilobytes_per_second.has_value(), c.net) << c.what;
    EXPECT_EQ(rates.disk_megabytes_per_second.has_value(), c.disk) << c.what;
  }
  // Busy moved by 12 and the total by 10, a plain quotient of 120%, so the result is capped at
  // 100.
  EXPECT_DOUBLE_EQ(
      *RatesBetween(Reading(0, 10, 0, 0), Reading(12, 20, 0, 0), milliseconds(1000)).cpu_percent,
      100.0)
      << "busy counted ahead of the total";
}

TEST(QuietHoldsTest, EveryLimitAskedForMustBeMetAndAnUnknownRateMeetsNone) {
  Condition quiet;
  quiet.kind = ConditionKind::kQuiet;
  quiet.cpu_percent = 10;
  quiet.network_kilobytes_per_second = 50;
  struct Case {
    const char* what;
    ActivityRates rates;
    bool holds;
  };
  // Rates are listed as processor, network, disk. A limit must be undercut, not just reached: 49.9
  // passes a limit of 50 and 50.0 does not.
  const Case cases[] = {
      {"both below", {5.0, 49.9, 1000.0}, true},
      {"the unwatched disk may be busy", {5.0, 10.0, std::nullopt}, true},
      {"network at its limit", {5.0, 50.0, 0.0}, false},
      {"processor above", {11.0, 1.0, 0.0}, false},
      {"network unknown", {5.0, std::nullopt, 0.0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(QuietHolds(quiet, c.rates), c.holds) << c.what;
}

}  // namespace
}  // namespace kestrune
