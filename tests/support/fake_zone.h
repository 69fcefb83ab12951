#pragma once

#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/base/date_time.h"
#include "core/base/time_zone.h"
#include "tests/support/fake_clock.h"

namespace kestrune {

// A zone given by its changes of offset, each at a UTC moment, so a test needs
// no zone database. The changes may be edited while a program runs (a change
// of the system's zone).
class ChangesZone : public TimeZone {
 public:
  explicit ChangesZone(int first_offset_minutes) : first_(first_offset_minutes) {}

  // From `at` (UTC: year, month, day, hour, minute) on, the offset is `minutes`.
  ChangesZone& Then(int year, int month, int day, int hour, int minute, int minutes) {
    changes_.emplace_back(UtcOf(year, month, day, hour, minute), minutes);
    return *this;
  }

  // From the UTC moment `at` on, the offset is `minutes`.
  ChangesZone& ThenAt(UtcMoment at, int minutes) {
    changes_.emplace_back(at, minutes);
    return *this;
  }

  int OffsetMinutesAt(UtcMoment moment) const override {
    int offset = first_;
    for (const auto& [at, minutes] : changes_) {
      if (moment >= at) offset = minutes;
    }
    return offset;
  }

  static UtcMoment UtcOf(int year, int month, int day, int hour, int minute, int second = 0) {
    return UtcMoment{std::chrono::sys_days{std::chrono::year{year} / month / day} +
                     std::chrono::hours(hour) + std::chrono::minutes(minute) +
                     std::chrono::seconds(second)};
  }

 private:
  int first_;
  std::vector<std::pair<UtcMoment, int>> changes_;
};

// Central Europe, New York and Lord Howe Island (half an hour of summer time)
// in 2027 and 2028.
inline ChangesZone BerlinZone() {
  ChangesZone zone(60);
  zone.Then(2027, 3, 28, 1, 0, 120).Then(2027, 10, 31, 1, 0, 60);
  zone.Then(2028, 3, 26, 1, 0, 120).Then(2028, 10, 29, 1, 0, 60);
  return zone;
}
inline ChangesZone NewYorkZone() {
  ChangesZone zone(-300);
  zone.Then(2027, 3, 14, 7, 0, -240).Then(2027, 11, 7, 6, 0, -300);
  return zone;
}
inline ChangesZone LordHoweZone() {
  ChangesZone zone(660);
  zone.Then(2027, 4, 3, 15, 0, 630).Then(2027, 10, 2, 15, 30, 660);
  return zone;
}

// The program's clock on a zone: `utc` counts UTC milliseconds since
// 1899-12-30 (the harness's timers drive it) and the wall clock follows the
// zone's offset at each moment.
class ZonedClock : public Clock {
 public:
  ZonedClock(FakeClock& utc, const TimeZone& zone) : utc_(utc), zone_(&zone) {}

  DateTime Now() const override { return Read().local; }
  ClockReading Read() const override {
    const UtcMoment moment = Utc();
    return {DateTimeFromWall(ToWall(*zone_, moment)), zone_->OffsetMinutesAt(moment)};
  }
  const TimeZone& Zone() const override { return *zone_; }

  // The system's zone is changed.
  void SetZone(const TimeZone& zone) { zone_ = &zone; }
  UtcMoment Utc() const {
    return UtcMoment{std::chrono::milliseconds(utc_.ms()) - std::chrono::days(25569)};
  }
  // Sets the UTC counter so the wall clock reads `wall` (its first moment).
  void SetWall(WallMoment wall) {
    const UtcMoment moment = ResolveWall(*zone_, wall).first;
    utc_.SetNow(DateTimeFromWall(WallMoment{moment.time_since_epoch()}));
  }

 private:
  FakeClock& utc_;
  const TimeZone* zone_;
};

}  // namespace kestrune
