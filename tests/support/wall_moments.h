/*
 * Builds a zone-free wall-clock moment from calendar fields.
 */
#pragma once

#include <chrono>

#include "core/base/time_zone.h"

namespace kestrune {

inline WallMoment Wall(int year, int month, int day, int hour, int minute, int second = 0,
                       int millisecond = 0) {
  // local_days involves no zone, so even 02:30 on 2027-03-28, which Berlin's clocks skip, can be
  // built.
  return WallMoment{std::chrono::local_days{std::chrono::year{year} / month / day} +
                    std::chrono::hours(hour) + std::chrono::minutes(minute) +
                    std::chrono::seconds(second) + std::chrono::milliseconds(millisecond)};
}

}  // namespace kestrune
