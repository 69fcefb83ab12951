#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/date_time.h"
#include "core/base/timer.h"
#include "core/settings/settings_location.h"
#include "tests/support/fake_zone.h"
#include "tests/support/harness.h"

namespace kestrune::sweep {

// The system clock: whole milliseconds of UTC since 1899-12-30, and the wall
// clock of its time zone, turned into a date-time value with one division, as
// a real clock is read. The zone keeps offset 0 until a schedule changes it.
class SweepClock : public Clock {
 public:
  DateTime Now() const override { return static_cast<double>(LocalMs()) / kMillisecondsPerDay; }
  ClockReading Read() const override { return {Now(), OffsetMinutes()}; }
  const TimeZone& Zone() const override { return *zone; }

  std::int64_t LocalMs() const { return wall_ms + OffsetMinutes() * 60000LL; }
  UtcMoment Utc() const {
    return UtcMoment{std::chrono::milliseconds(wall_ms) - std::chrono::days(25569)};
  }
  int OffsetMinutes() const { return zone->OffsetMinutesAt(Utc()); }

  std::int64_t wall_ms = 0;
  std::unique_ptr<ChangesZone> zone = std::make_unique<ChangesZone>(0);
  // Counts the times the system's zone was replaced by another.
  int zone_replacements = 0;
};

// Timers that run on a monotonic time of their own, as GUI timers do: setting
// the wall clock moves no timer, a suspended machine fires nothing and the
// ticks missed meanwhile arrive as one afterwards.
class SweepTimers : public TimerFactory {
 public:
  struct Hooks {
    std::function<void(const Timer*)> before_tick;
    std::function<void(const Timer*)> after_tick;
    std::function<void(const Timer*, bool enabled)> set_enabled;
  };

  explicit SweepTimers(SweepClock& clock) : clock_(clock) {}

  std::unique_ptr<Timer> CreateTimer(int interval_ms, std::function<void()> on_tick) override;

  // Lets `ms` of time pass with the thread free: due timers fire in order.
  void Advance(std::int64_t ms);
  // Lets `ms` pass with the machine asleep: both clocks move, nothing fires.
  void Suspend(std::int64_t ms);
  // Sets the wall clock by `ms`, forward or back; no timer notices.
  void JumpWallClock(std::int64_t ms) { clock_.wall_ms += ms; }

  Hooks hooks;

 private:
  class SweepTimer;
  SweepClock& clock_;
  std::int64_t mono_ms_ = 0;
  std::vector<SweepTimer*> timers_;
};

// The whole program on the harness, with the wall clock, timers and locale
// above in place of its own fakes.
struct SweepWorld {
  SweepWorld(const LocaleFormats& locale, std::int64_t start_wall_ms) : timers(clock) {
    clock.wall_ms = start_wall_ms;
    harness.use.clock = &clock;
    harness.use.timers = &timers;
    harness.use.locale = &locale;
    harness.executable = "/opt/kestrune/kestrune";
  }

  std::string IniPath() const { return std::string("/opt/kestrune/") + kSettingsFileName; }

  // What the program entry does at start, up to the first look.
  void Create(std::vector<std::string> arguments) {
    harness.arguments = std::move(arguments);
    harness.Start();
    form = harness.form;
    warn = harness.warn;
  }

  // What the front-end does next: the main window shown and activated.
  void ShowMainWindow() {
    harness.program->ShowAtStart(/*in_tray=*/false);
    form->Dispatch([this] { form->OnActivate(); });
  }

  SweepClock clock;
  SweepTimers timers;
  // After the services above, which its forms use until they are gone.
  Harness harness;
  RecordingDialogs& dialogs = harness.dialogs;
  RecordingPower& power = harness.power;
  MemoryFileStore& files = harness.files;
  FakeApplicationHost& app = harness.app;
  MainForm* form = nullptr;
  WarningForm* warn = nullptr;
};

}  // namespace kestrune::sweep
