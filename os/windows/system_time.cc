/*
 * Splits a DateTime into its calendar and clock parts and copies them into a SYSTEMTIME.
 */
#include "os/windows/system_time.h"

namespace kestrune {

SYSTEMTIME ToSystemTime(DateTime value) {
  const CivilDate date = DecodeDate(value);
  const CivilTime time = DecodeTime(value);
  // Zeroed first because wDayOfWeek is not filled in below; SystemTimeToFileTime ignores it.
  SYSTEMTIME result = {};
  result.wYear = static_cast<WORD>(date.year);
  result.wMonth = static_cast<WORD>(date.month);
  result.wDay = static_cast<WORD>(date.day);
  result.wHour = static_cast<WORD>(time.hour);
  result.wMinute = static_cast<WORD>(time.minute);
  result.wSecond = static_cast<WORD>(time.second);
  result.wMilliseconds = static_cast<WORD>(time.millisecond);
  return result;
}

}  // namespace kestrune
