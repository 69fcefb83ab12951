/*
 * Resolves a requested moment to a concrete local date and time, leaving a full date as given.
 */
#include "core/commands/moment.h"

namespace kestrune {

DateTime ResolveMoment(const MomentRequest& moment, DateTime now) {
  if (moment.date) {
    return EncodeDateTime(moment.date->year, moment.date->month, moment.date->day, moment.hour,
                          moment.minute, moment.second);
  }
  const CivilDate today = DecodeDate(now);
  const DateTime candidate =
      EncodeDateTime(today.year, today.month, today.day, moment.hour, moment.minute, moment.second);
  // Strictly later: "18:30" asked at exactly 18:30:00 means tomorrow.
  if (candidate > now) return candidate;
  // Adding a day before decoding carries over month ends: January 31 gives February 1.
  const CivilDate tomorrow = DecodeDate(DatePart(now) + 1.0);
  return EncodeDateTime(tomorrow.year, tomorrow.month, tomorrow.day, moment.hour, moment.minute,
                        moment.second);
}

}  // namespace kestrune
