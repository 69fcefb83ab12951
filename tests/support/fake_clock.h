#pragma once

#include <cmath>
#include <cstdint>

#include "core/base/date_time.h"

namespace kestrune {

// A hand-driven clock. It counts whole milliseconds since 1899-12-30 00:00 and
// turns them into a date-time value with one division, so Set(...) followed by
// Now() gives bit for bit what EncodeDateTime gives for the same moment.
// Meant for moments after 1899-12-30.
class FakeClock : public Clock {
 public:
  FakeClock() = default;
  FakeClock(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
            int millisecond = 0) {
    Set(year, month, day, hour, minute, second, millisecond);
  }

  DateTime Now() const override { return static_cast<double>(ms_) / kMillisecondsPerDay; }

  void SetNow(DateTime value) { ms_ = std::llround(value * kMillisecondsPerDay); }
  void Set(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           int millisecond = 0) {
    const auto days = static_cast<std::int64_t>(EncodeDate(year, month, day));
    ms_ = days * 86400000 + ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * 1000 +
          millisecond;
  }
  void AdvanceMs(std::int64_t delta) { ms_ += delta; }

  std::int64_t ms() const { return ms_; }

 private:
  std::int64_t ms_ = 0;
};

}  // namespace kestrune
