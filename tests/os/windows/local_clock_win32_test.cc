#include <gtest/gtest.h>
#include <windows.h>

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

}  // namespace
}  // namespace kestrune
