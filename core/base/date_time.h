#pragma once

#include <cstdint>

namespace kestrune {

// Days since 1899-12-30 00:00 local time; the fraction is the time of day.
using DateTime = double;

constexpr double kHoursPerDay = 24.0;
constexpr double kMinutesPerDay = 1440.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kMillisecondsPerDay = 86400000.0;

struct CivilDate {
  int year = 1899;
  int month = 12;
  int day = 30;
};

struct CivilTime {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

class TimeZone;

// The wall clock and how far it is ahead of UTC, read at one moment.
struct ClockReading {
  DateTime local = 0;
  int utc_offset_minutes = 0;
};

// Local wall-clock time, millisecond resolution, and the rules of the zone it
// follows. A clock that knows no zone reads as UTC.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() const = 0;
  virtual ClockReading Read() const { return {Now(), 0}; }
  virtual const TimeZone& Zone() const;
};

bool IsValidDate(int year, int month, int day);
bool IsValidTime(int hour, int minute, int second, int millisecond);

// Both assume valid input (see IsValidDate/IsValidTime).
DateTime EncodeDate(int year, int month, int day);
DateTime EncodeTime(int hour, int minute, int second, int millisecond = 0);
DateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                        int millisecond = 0);

CivilDate DecodeDate(DateTime value);
CivilTime DecodeTime(DateTime value);

// The whole-day part and the time-of-day part, also for values before 1899-12-30
// (there the fraction counts away from zero, as the value encodes it).
DateTime DatePart(DateTime value);
DateTime TimePart(DateTime value);
DateTime CombineDateAndTime(DateTime date, DateTime time);

// Whole units between two moments: |a - b| in days times 24, 1440 or 86400,
// truncated toward zero to a 64-bit integer; each computed on its own.
std::int64_t WholeHoursBetween(DateTime a, DateTime b);
std::int64_t WholeMinutesBetween(DateTime a, DateTime b);
std::int64_t WholeSecondsBetween(DateTime a, DateTime b);

}  // namespace kestrune
