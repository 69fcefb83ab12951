#include "core/base/date_time.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/base/time_zone.h"

namespace kestrune {
namespace {

constexpr std::int64_t kMsPerDay = 86400000;
// 1899-12-30 counted in days from 1970-01-01.
constexpr std::int64_t kEpochFrom1970 = -25569;
// Far outside years 1..9999, yet small enough that no integer step below can overflow.
constexpr double kMaxScaledMs = 1e16;

// Proleptic Gregorian day number relative to 1970-01-01 (Howard Hinnant's
// days_from_civil); exact for every year, negative ones included.
std::int64_t DaysFrom1970(std::int64_t year, std::int64_t month, std::int64_t day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t year_of_era = year - era * 400;
  const std::int64_t day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

CivilDate CivilFrom1970(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t day_of_era = days - era * 146097;
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;
  const std::int64_t day = day_of_year - (153 * shifted_month + 2) / 5 + 1;
  const std::int64_t month = shifted_month < 10 ? shifted_month + 3 : shifted_month - 9;
  const std::int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  return CivilDate{static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

struct DayAndTime {
  std::int64_t day;        // signed day number, 0 = 1899-12-30
  std::int64_t ms_of_day;  // 0 .. kMsPerDay - 1
};

// The value is rounded to whole milliseconds before it is split, so that float
// noise from arithmetic on values (23:59:59.9999999...) rolls over to the next
// day instead of showing a second 60 or a time that is 1 ms short.
DayAndTime Split(DateTime value) {
  double scaled = value * kMillisecondsPerDay;
  if (std::isnan(scaled)) scaled = 0.0;
  if (scaled > kMaxScaledMs) scaled = kMaxScaledMs;
  if (scaled < -kMaxScaledMs) scaled = -kMaxScaledMs;
  const std::int64_t total = std::llround(scaled);
  // Before 1899-12-30 the fraction counts away from zero, so the remainder of
  // the magnitude is the time of day and the truncated quotient the day.
  return DayAndTime{total / kMsPerDay, std::llabs(total) % kMsPerDay};
}

// One division of an exact integer, so that a value built here is bit for bit
// the value of a clock that counts milliseconds the same way.
DateTime Join(std::int64_t day, std::int64_t ms_of_day) {
  const std::int64_t magnitude_ms = std::llabs(day) * kMsPerDay + ms_of_day;
  const double magnitude = static_cast<double>(magnitude_ms) / kMillisecondsPerDay;
  return day < 0 ? -magnitude : magnitude;
}

std::int64_t DayNumber(int year, int month, int day) {
  return DaysFrom1970(year, month, day) - kEpochFrom1970;
}

std::int64_t MsOfDay(int hour, int minute, int second, int millisecond) {
  return ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
}

// |a - b| scaled to a unit and cut toward zero; a span too large for 64 bits
// (or no span at all, NaN) saturates instead of being undefined.
std::int64_t WholeUnits(DateTime a, DateTime b, double units_per_day) {
  const double product = std::fabs(a - b) * units_per_day;
  if (!(product < 9.2e18)) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(product);
}

}  // namespace

bool IsValidDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int last = month == 2 && leap ? 29 : kDaysInMonth[month - 1];
  return day <= last;
}

bool IsValidTime(int hour, int minute, int second, int millisecond) {
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
         millisecond >= 0 && millisecond < 1000;
}

DateTime EncodeDate(int year, int month, int day) {
  return static_cast<double>(DayNumber(year, month, day));
}

DateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  return static_cast<double>(MsOfDay(hour, minute, second, millisecond)) / kMillisecondsPerDay;
}

DateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                        int millisecond) {
  return Join(DayNumber(year, month, day), MsOfDay(hour, minute, second, millisecond));
}

CivilDate DecodeDate(DateTime value) {
  return CivilFrom1970(Split(value).day + kEpochFrom1970);
}

CivilTime DecodeTime(DateTime value) {
  std::int64_t ms = Split(value).ms_of_day;
  CivilTime time;
  time.millisecond = static_cast<int>(ms % 1000);
  ms /= 1000;
  time.second = static_cast<int>(ms % 60);
  ms /= 60;
  time.minute = static_cast<int>(ms % 60);
  time.hour = static_cast<int>(ms / 60);
  return time;
}

DateTime DatePart(DateTime value) {
  return static_cast<double>(Split(value).day);
}

DateTime TimePart(DateTime value) {
  return static_cast<double>(Split(value).ms_of_day) / kMillisecondsPerDay;
}

DateTime CombineDateAndTime(DateTime date, DateTime time) {
  return Join(Split(date).day, Split(time).ms_of_day);
}

std::int64_t WholeHoursBetween(DateTime a, DateTime b) {
  return WholeUnits(a, b, kHoursPerDay);
}

std::int64_t WholeMinutesBetween(DateTime a, DateTime b) {
  return WholeUnits(a, b, kMinutesPerDay);
}

std::int64_t WholeSecondsBetween(DateTime a, DateTime b) {
  return WholeUnits(a, b, kSecondsPerDay);
}

const TimeZone& Clock::Zone() const {
  static const FixedOffsetZone utc;
  return utc;
}

}  // namespace kestrune
