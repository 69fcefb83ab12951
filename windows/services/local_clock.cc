/*
 * Reads all the fields in one call, so they belong to the same moment.
 */
#include "windows/services/local_clock.h"

#include <windows.h>

namespace kestrune {

DateTime LocalClock::Now() const {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return EncodeDateTime(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond,
                        now.wMilliseconds);
}

}  // namespace kestrune
