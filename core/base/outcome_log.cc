/*
 * Turns a moment into fixed-width, zero-padded log text; both decoders round to whole milliseconds
 * first, so date and time agree.
 */
#include "core/base/outcome_log.h"

#include <cstdio>

namespace kestrune {

std::string OutcomeMoment(DateTime moment) {
  const CivilDate date = DecodeDate(moment);
  const CivilTime time = DecodeTime(moment);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.year, date.month, date.day,
                time.hour, time.minute, time.second);
  return text;
}

}  // namespace kestrune
