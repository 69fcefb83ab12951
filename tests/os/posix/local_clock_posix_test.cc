#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "os/local_clock.h"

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
