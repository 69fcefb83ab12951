#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "os/local_clock.h"
#include "tests/support/fake_zone.h"

namespace kestrune {
namespace {

constexpr double kUnixEpochDays = 25569;  // 1970-01-01 in days since 1899-12-30

class LocalClockTest : public ::testing::TestWithParam<std::pair<const char*, double>> {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TZ");
    had_tz_ = old != nullptr;
    if (had_tz_) old_tz_ = old;
  }
  void TearDown() override {
    had_tz_ ? setenv("TZ", old_tz_.c_str(), 1) : unsetenv("TZ");
    tzset();
  }

 private:
  bool had_tz_ = false;
  std::string old_tz_;
};

// POSIX zone strings need no zone database; the sign is west-positive.
TEST_P(LocalClockTest, IsTheWallClockOfTheCurrentZone) {
  const auto [zone, hours_east] = GetParam();
  setenv("TZ", zone, 1);
  const double expected =
      static_cast<double>(std::time(nullptr)) / 86400.0 + kUnixEpochDays + hours_east / 24.0;
  const double now = LocalClock().Now();
  EXPECT_NEAR(now, expected, 2.0 / 86400.0);
}

INSTANTIATE_TEST_SUITE_P(Zones, LocalClockTest,
                         ::testing::Values(std::make_pair("UTC0", 0.0),
                                           std::make_pair("XST-8", 8.0),
                                           std::make_pair("YST+5:30", -5.5)));

// Summer time by a POSIX rule (central Europe): the offset follows the
// moment asked about, not the moment of asking.
TEST_F(LocalClockTest, UtcOffsetFollowsTheZonesRulesAtThatMoment) {
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  const LocalUtcOffset offset;
  EXPECT_EQ(offset.MinutesAt(EncodeDateTime(2026, 12, 16, 23, 30, 0)), 60);
  EXPECT_EQ(offset.MinutesAt(EncodeDateTime(2026, 7, 1, 12, 0, 0)), 120);
  setenv("TZ", "YST+5:30", 1);
  EXPECT_EQ(offset.MinutesAt(EncodeDateTime(2026, 7, 1, 12, 0, 0)), -330);
}

// The zone's rules by the same POSIX strings, against the rule-listed zones
// the core's tests use: the offsets on either side of each change, and a
// change of TZ while the clock is in use.
TEST_F(LocalClockTest, ZoneGivesTheOffsetAtEachUtcMoment) {
  const struct {
    const char* tz;
    ChangesZone (*listed)();
    UtcMoment moments[4];
  } zones[] = {
      {"CET-1CEST,M3.5.0,M10.5.0/3",
       BerlinZone,
       {ChangesZone::UtcOf(2027, 3, 28, 0, 59, 59), ChangesZone::UtcOf(2027, 3, 28, 1, 0),
        ChangesZone::UtcOf(2027, 10, 31, 0, 59, 59), ChangesZone::UtcOf(2027, 10, 31, 1, 0)}},
      {"EST5EDT,M3.2.0,M11.1.0",
       NewYorkZone,
       {ChangesZone::UtcOf(2027, 3, 14, 6, 59, 59), ChangesZone::UtcOf(2027, 3, 14, 7, 0),
        ChangesZone::UtcOf(2027, 11, 7, 5, 59, 59), ChangesZone::UtcOf(2027, 11, 7, 6, 0)}},
      {"<+1030>-10:30<+11>-11,M10.1.0,M4.1.0",
       LordHoweZone,
       {ChangesZone::UtcOf(2027, 4, 3, 14, 59, 59), ChangesZone::UtcOf(2027, 4, 3, 15, 0),
        ChangesZone::UtcOf(2027, 10, 2, 15, 29, 59), ChangesZone::UtcOf(2027, 10, 2, 15, 30)}},
  };
  const LocalClock clock;
  for (const auto& zone : zones) {
    SCOPED_TRACE(zone.tz);
    setenv("TZ", zone.tz, 1);
    const ChangesZone listed = zone.listed();
    for (const UtcMoment moment : zone.moments) {
      EXPECT_EQ(clock.Zone().OffsetMinutesAt(moment), listed.OffsetMinutesAt(moment));
    }
  }
}

TEST_F(LocalClockTest, ReadingCarriesTheOffsetOfItsOwnMoment) {
  for (const char* tz : {"UTC0", "XST-8", "YST+5:30"}) {
    setenv("TZ", tz, 1);
    const LocalClock clock;
    const ClockReading reading = clock.Read();
    const auto utc_now =
        std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    EXPECT_EQ(reading.utc_offset_minutes, clock.Zone().OffsetMinutesAt(utc_now)) << tz;
    const double utc_days = reading.local - reading.utc_offset_minutes / 1440.0;
    EXPECT_NEAR(utc_days, static_cast<double>(std::time(nullptr)) / 86400.0 + kUnixEpochDays,
                2.0 / 86400.0)
        << tz;
  }
}

TEST(LocalClockMillisecondsTest, CarriesMilliseconds) {
  // Two readings a few milliseconds apart differ by less than a second but
  // are not rounded to whole seconds.
  const LocalClock clock;
  bool saw_fraction = false;
  for (int i = 0; i < 50 && !saw_fraction; ++i) {
    const double ms = std::fmod(std::round(clock.Now() * 86400000.0), 1000.0);
    saw_fraction = ms != 0;
  }
  EXPECT_TRUE(saw_fraction);
}

}  // namespace
}  // namespace kestrune
