/*
 * Reads local time and the UTC offset from the time zone Windows currently has set. The offset is
 * the local moment minus the same moment in UTC, and 0 when a conversion fails.
 */
#include <windows.h>

#include "os/local_clock.h"
#include "os/windows/system_time.h"

namespace kestrune {

DateTime LocalClock::Now() const {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return EncodeDateTime(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond,
                        now.wMilliseconds);
}

int LocalUtcOffset::MinutesAt(DateTime local) const {
  const SYSTEMTIME wall = ToSystemTime(local);
  SYSTEMTIME utc;
  FILETIME wall_file;
  FILETIME utc_file;
  if (!TzSpecificLocalTimeToSystemTime(nullptr, &wall, &utc) ||
      !SystemTimeToFileTime(&wall, &wall_file) || !SystemTimeToFileTime(&utc, &utc_file)) {
    return 0;
  }
  // Joins the two halves into one 64-bit count. Two hours ahead of UTC differ by 72,000,000,000
  // ticks, which makes 120 minutes.
  auto ticks = [](const FILETIME& f) {
    return static_cast<long long>((static_cast<unsigned long long>(f.dwHighDateTime) << 32) |
                                  f.dwLowDateTime);
  };
  // FILETIME counts 100 ns.
  return static_cast<int>((ticks(wall_file) - ticks(utc_file)) / 600000000LL);
}

}  // namespace kestrune
