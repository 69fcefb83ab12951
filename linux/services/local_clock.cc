#include "linux/services/local_clock.h"

#include <ctime>

namespace kestrune {

DateTime LocalClock::Now() const {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // tzset each time: a change of the time zone while the program runs shows at once.
  tzset();
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  // A leap second shows as the last second of its minute.
  const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
  return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min, second, static_cast<int>(now.tv_nsec / 1000000));
}

}  // namespace kestrune
