#include <windows.h>

#include "os/local_clock.h"
#include "os/windows/system_time.h"

namespace kestrune {

namespace {

// FILETIME counts 100 ns from 1601-01-01 UTC.
constexpr long long kTicksPerMs = 10000;
constexpr long long kTicksPerMinute = 600000000LL;
constexpr long long kMsFrom1601To1970 = 11644473600000LL;

long long Ticks(const FILETIME& f) {
  return static_cast<long long>((static_cast<unsigned long long>(f.dwHighDateTime) << 32) |
                                f.dwLowDateTime);
}

FILETIME FromTicks(long long ticks) {
  const auto bits = static_cast<unsigned long long>(ticks);
  return FILETIME{static_cast<DWORD>(bits & 0xffffffffu), static_cast<DWORD>(bits >> 32)};
}

// The wall clock at the UTC moment `utc` and its offset; false where the
// system cannot convert it.
bool LocalAt(const FILETIME& utc, SYSTEMTIME& wall, int& offset_minutes) {
  SYSTEMTIME utc_time;
  FILETIME wall_file;
  if (!FileTimeToSystemTime(&utc, &utc_time) ||
      !SystemTimeToTzSpecificLocalTime(nullptr, &utc_time, &wall) ||
      !SystemTimeToFileTime(&wall, &wall_file)) {
    return false;
  }
  offset_minutes = static_cast<int>((Ticks(wall_file) - Ticks(utc)) / kTicksPerMinute);
  return true;
}

}  // namespace

ClockReading LocalClock::Read() const {
  FILETIME utc;
  GetSystemTimeAsFileTime(&utc);
  SYSTEMTIME now;
  int offset = 0;
  if (!LocalAt(utc, now, offset)) {
    GetLocalTime(&now);
    offset = 0;
  }
  return {EncodeDateTime(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond,
                         now.wMilliseconds),
          offset};
}

int SystemTimeZone::OffsetMinutesAt(UtcMoment moment) const {
  const long long ticks = (moment.time_since_epoch().count() + kMsFrom1601To1970) * kTicksPerMs;
  SYSTEMTIME wall;
  int offset = 0;
  return LocalAt(FromTicks(ticks), wall, offset) ? offset : 0;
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
