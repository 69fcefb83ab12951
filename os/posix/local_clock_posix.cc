#include <chrono>
#include <ctime>

#include "os/local_clock.h"

namespace kestrune {

ClockReading LocalClock::Read() const {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // tzset each time: a change of the time zone while the program runs shows at once.
  tzset();
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  // A leap second shows as the last second of its minute.
  const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
  return {EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                         local.tm_min, second, static_cast<int>(now.tv_nsec / 1000000)),
          static_cast<int>(local.tm_gmtoff / 60)};
}

int SystemTimeZone::OffsetMinutesAt(UtcMoment moment) const {
  tzset();
  const auto seconds = std::chrono::floor<std::chrono::seconds>(moment.time_since_epoch());
  const auto when = static_cast<std::time_t>(seconds.count());
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr) return 0;
  return static_cast<int>(local.tm_gmtoff / 60);
}

int LocalUtcOffset::MinutesAt(DateTime local) const {
  tzset();
  const CivilDate date = DecodeDate(local);
  const CivilTime time = DecodeTime(local);
  std::tm moment{};
  moment.tm_year = date.year - 1900;
  moment.tm_mon = date.month - 1;
  moment.tm_mday = date.day;
  moment.tm_hour = time.hour;
  moment.tm_min = time.minute;
  moment.tm_sec = time.second;
  moment.tm_isdst = -1;
  if (mktime(&moment) == static_cast<std::time_t>(-1)) return 0;
  return static_cast<int>(moment.tm_gmtoff / 60);
}

}  // namespace kestrune
