#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "os/local_clock.h"

namespace kestrune {
namespace {

TEST(LocalClockTest, ReadsTheLocalWallClock) {
  SYSTEMTIME before;
  GetLocalTime(&before);
  const DateTime now = LocalClock().Now();
  const DateTime expected = EncodeDateTime(before.wYear, before.wMonth, before.wDay, before.wHour,
                                           before.wMinute, before.wSecond, before.wMilliseconds);
  // Within a second of the system's own reading, and with milliseconds.
  EXPECT_NEAR(now, expected, 1.0 / kSecondsPerDay);
}

// The reading's offset is the zone's at that moment, and wall clock less
// offset is the system's UTC time.
TEST(LocalClockTest, ReadingCarriesTheZonesOffsetAtItsMoment) {
  const LocalClock clock;
  SYSTEMTIME utc;
  GetSystemTime(&utc);
  const ClockReading reading = clock.Read();
  const DateTime utc_now = EncodeDateTime(utc.wYear, utc.wMonth, utc.wDay, utc.wHour, utc.wMinute,
                                          utc.wSecond, utc.wMilliseconds);
  EXPECT_NEAR(reading.local - reading.utc_offset_minutes / kMinutesPerDay, utc_now,
              1.0 / kSecondsPerDay);
  const UtcMoment moment{std::chrono::milliseconds(std::llround(utc_now * kMillisecondsPerDay)) -
                         std::chrono::days(25569)};
  EXPECT_EQ(clock.Zone().OffsetMinutesAt(moment), reading.utc_offset_minutes);
}

// The zone answers for any moment, by the rules the system keeps for it: a
// year's offsets take at most two values, an hour apart or less.
TEST(LocalClockTest, ZoneAnswersForMomentsAcrossAYear) {
  const LocalClock clock;
  const UtcMoment start{std::chrono::sys_days{std::chrono::year{2027} / 1 / 1}};
  int lowest = clock.Zone().OffsetMinutesAt(start);
  int highest = lowest;
  for (int day = 0; day < 365; day += 7) {
    const int offset = clock.Zone().OffsetMinutesAt(start + std::chrono::days(day));
    lowest = std::min(lowest, offset);
    highest = std::max(highest, offset);
  }
  EXPECT_LE(highest - lowest, 60);
  EXPECT_GE(lowest, -12 * 60);
  EXPECT_LE(highest, 14 * 60);
}

}  // namespace
}  // namespace kestrune
