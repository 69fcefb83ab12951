#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "core/base/date_time.h"
#include "core/base/time_zone.h"
#include "core/base/timer.h"
#include "os/local_clock.h"

namespace kestrune {

// A moment to set a clock to and the pace it runs at from there.
struct ClockSetting {
  UtcMoment moment{};
  // Clock seconds per real second.
  int pace = 1;

  bool operator==(const ClockSetting&) const = default;
};

// "2027-03-28T00:59:40Z", optionally followed by " x10" for ten times the
// real pace (1 to 100); none for anything else.
std::optional<ClockSetting> ParseClockSetting(const std::string& text);

// The system's time zone and a wall clock that a file sets: for running the
// whole program through a moment (a change of summer time, a clock stepped
// forward) without waiting for it. Each time the file's text changes the
// clock is set to the moment it says and runs on from there; the pace is the
// first setting's throughout, as the timers run at it. A text that is not a
// setting leaves the clock running as it was.
class SetClock : public Clock {
 public:
  SetClock(std::wstring file, ClockSetting start);

  DateTime Now() const override { return Read().local; }
  ClockReading Read() const override;
  const TimeZone& Zone() const override { return zone_; }
  int Pace() const { return pace_; }

 private:
  static long long RealMilliseconds();
  void FollowFile() const;

  std::wstring file_;
  SystemTimeZone zone_;
  mutable std::string file_text_;
  const int pace_;
  mutable UtcMoment moment_;
  // The real time, in milliseconds, the setting was made at.
  mutable long long set_at_ = 0;
  mutable long long file_looked_at_ = 0;
};

// Timers that run at a clock's pace: an interval or delay of the clock's
// milliseconds takes that many real ones divided by the pace.
class PacedTimerFactory : public TimerFactory {
 public:
  PacedTimerFactory(TimerFactory& timers, const SetClock& clock) : timers_(timers), clock_(clock) {}
  std::unique_ptr<Timer> CreateTimer(int interval_ms, std::function<void()> on_tick) override;

 private:
  TimerFactory& timers_;
  const SetClock& clock_;
};

// The clock the variable KESTRUNE_TEST_CLOCK names a setting file for, only
// in a dry run, where no request ever reaches the system: null otherwise,
// and when the file holds no setting.
std::unique_ptr<SetClock> SetClockFromEnvironment(bool dry_run);

}  // namespace kestrune
