#include <gtest/gtest.h>

#include "windows/services/counter_total.h"
#include "windows/services/win32_activity_counters.h"
#include "windows/services/win32_input_idle_time.h"

namespace kestrune {
namespace {

std::optional<DWORD> g_last_input;
ULONGLONG g_now = 0;

InputTickApi FakeTicks() {
  return {[] { return g_last_input; }, [] { return g_now; }};
}

// The last input is a 32-bit tick; the uptime is not. Counted on 64 bits the
// idle time would be 49.7 days too long once the machine has run that long.
TEST(Win32InputIdleTimeTest, IdleTimeAcrossTheTickWrap) {
  const struct {
    ULONGLONG now;
    DWORD last_input;
    long long idle_milliseconds;
  } rows[] = {
      {10000, 4000, 6000},
      {0x100000000ULL + 5000, 1000, 4000},
      {0x100000000ULL + 16, 0xFFFFFFF0u, 32},
      {0x300000000ULL + 600000, 0, 600000},
      {7000, 7000, 0},
  };
  Win32InputIdleTime idle(FakeTicks());
  for (const auto& row : rows) {
    g_now = row.now;
    g_last_input = row.last_input;
    ASSERT_TRUE(idle.IdleFor().has_value());
    EXPECT_EQ(idle.IdleFor()->count(), row.idle_milliseconds) << "now " << row.now;
  }
  g_last_input.reset();
  EXPECT_FALSE(idle.IdleFor().has_value());
}

TEST(Win32InputIdleTimeTest, TheSystemAnswers) {
  Win32InputIdleTime idle;
  const auto first = idle.IdleFor();
  ASSERT_TRUE(first.has_value());
  Sleep(50);
  const auto second = idle.IdleFor();
  ASSERT_TRUE(second.has_value());
  EXPECT_GE(first->count(), 0);
  // Nobody types under the test, so the idle time grows with the clock.
  EXPECT_GE(*second, *first);
}

// Things that come, go and reset move the total only by what they counted
// between two readings.
TEST(CounterTotalTest, FollowsWhatComesAndGoesWithoutJumps) {
  CounterTotal total;
  const struct {
    CounterTotal::Counters counters;
    std::uint64_t total;
    const char* what;
  } steps[] = {
      {{{1, 5000}, {2, 700}}, 0, "the first reading is the start"},
      {{{1, 5600}, {2, 800}}, 700, "both count on"},
      {{{1, 5600}, {2, 800}, {3, 900000}}, 700, "a new one adds nothing yet"},
      {{{1, 5700}, {2, 800}, {3, 900050}}, 850, "then what it counts"},
      {{{1, 5800}, {3, 900050}}, 950, "one that goes takes nothing away"},
      {{{1, 30}, {3, 900060}}, 960, "a reset one starts again"},
      {{{1, 40}, {2, 10}}, 970, "one back after going starts again"},
      {{}, 970, "none left"},
  };
  for (const auto& step : steps) {
    EXPECT_EQ(total.Add(step.counters), step.total) << step.what;
  }
}

// Read twice, the machine's counters move as counters do: the processor's
// busy time within its total, totals never backwards.
TEST(Win32ActivityCountersTest, ReadingsAreSane) {
  Win32ActivityCounters counters;
  const auto first = counters.Read();
  ASSERT_TRUE(first.has_value());
  // Some processor time for the second reading to see.
  volatile unsigned spin = 0;
  for (unsigned i = 0; i < 50000000u; ++i) spin = spin + i;
  Sleep(100);
  const auto second = counters.Read();
  ASSERT_TRUE(second.has_value());

  EXPECT_LE(first->cpu_busy, first->cpu_total);
  EXPECT_GT(second->cpu_total, first->cpu_total);
  EXPECT_GE(second->cpu_busy, first->cpu_busy);
  EXPECT_LE(second->cpu_busy - first->cpu_busy, second->cpu_total - first->cpu_total);
  // The network is counted on every Windows (and under Wine); disks only
  // where the disk driver keeps performance counters.
  ASSERT_TRUE(first->network_bytes.has_value());
  ASSERT_TRUE(second->network_bytes.has_value());
  EXPECT_GE(*second->network_bytes, *first->network_bytes);
  EXPECT_EQ(first->disk_bytes.has_value(), second->disk_bytes.has_value());
  if (first->disk_bytes && second->disk_bytes) {
    EXPECT_GE(*second->disk_bytes, *first->disk_bytes);
  }
  std::printf("counters: cpu %llu/%llu, network %s, disks %s\n",
              static_cast<unsigned long long>(second->cpu_busy - first->cpu_busy),
              static_cast<unsigned long long>(second->cpu_total - first->cpu_total),
              second->network_bytes ? "counted" : "none", second->disk_bytes ? "counted" : "none");
}

}  // namespace
}  // namespace kestrune
