/*
 * Turns one seed into a full run of the program on a simulated clock and returns what the oracle
 * saw. The Driver's constructor draws a locale, a start moment and a settings file, creates the
 * program, attaches the oracle and then shows the main window. Run draws events one at a time and
 * reports each to the oracle, then lets a closing stretch of time pass. Apart from the zone
 * changes, all draws share one stream, so an added, removed or reordered draw alters everything
 * drawn after it.
 */
#include "tests/reliability/sweep/sweep_scenario.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "core/base/action_table.h"
#include "core/base/date_time_text.h"
#include "tests/support/pinned_locales.h"

namespace kestrune::sweep {
namespace {

constexpr std::int64_t kMsPerDay = 86400000;

// The engine's output is fixed by the C++ standard but that of the distributions is not, so a seed
// names the same schedule only under the same standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}
  std::int64_t Int(std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(engine_);
  }
  bool Chance(double p) { return std::bernoulli_distribution(p)(engine_); }
  template <typename T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[static_cast<std::size_t>(Int(0, N - 1))];
  }

 private:
  std::mt19937_64 engine_;
};

// Gives wall-clock milliseconds since 1899-12-30. The day is drawn from 1 to 31 and lowered until
// the date exists, so 31 April becomes 30 April.
std::int64_t StartMoment(Random& random) {
  int year = static_cast<int>(random.Int(2001, 2090));
  int month = static_cast<int>(random.Int(1, 12));
  int day = static_cast<int>(random.Int(1, 31));
  while (!IsValidDate(year, month, day)) --day;
  const auto days = static_cast<std::int64_t>(EncodeDate(year, month, day));
  // One start in five lies within two minutes of midnight, where the date
  // texts change under a running schedule.
  const std::int64_t ms = random.Chance(0.2) ? kMsPerDay - 120000 + random.Int(0, 240000)
                                             : random.Int(0, kMsPerDay - 1);
  // Near midnight ms runs from 86280000 (23:58:00) to 86520000, more than a full day; the sum then
  // carries into the next date, at 00:02:00.
  return days * kMsPerDay + ms;
}

// A settings file as the user may have left it, now and then hand-edited.
std::string SettingsFile(Random& random, const DateTimeText& texts, DateTime now) {
  std::string cb = "[CB]\r\n";
  std::string set = "[Set]\r\n";
  if (random.Chance(0.2)) cb += "AutoRun=1\r\n";
  if (random.Chance(0.5)) cb += "RBFS=0\r\n";
  if (random.Chance(0.25)) cb += "CBCF=1\r\n";
  if (random.Chance(0.5)) cb += "Warn=1\r\n";
  static constexpr std::int64_t kOddMinutes[] = {0, -5, 4, 5, 6, 10000, 20000};
  // The shares are 70 in 100 for 1 to 3 minutes, 21 for 4 to 60 and 9 for the odd list.
  const std::int64_t minutes = random.Chance(0.7)   ? random.Int(1, 3)
                               : random.Chance(0.7) ? random.Int(4, 60)
                                                    : random.Pick(kOddMinutes);
  set += "FZ=" + std::to_string(minutes) + "\r\n";
  static constexpr int kOddActions[] = {0, 7, -1};
  const int action =
      random.Chance(0.9) ? static_cast<int>(random.Int(1, 6)) : random.Pick(kOddActions);
  set += "SD=" + std::to_string(action) + "\r\n";
  set += "RQ=" + texts.DateToText(now + static_cast<double>(random.Int(-1, 1))) + "\r\n";
  set += "SJ=" + texts.TimeToText(now + random.Int(-300, 600) / 86400.0) + "\r\n";
  return cb + set;
}

class Driver {
 public:
  Driver(std::uint64_t seed, bool trace)
      : random_(seed),
        // Its own stream, so a schedule the zone never changes in is drawn
        // and runs as it did before zones were part of the sweep.
        zone_random_(seed ^ 0x7a6f6e6573ull),
        locale_(random_.Chance(0.5) ? ChineseStyleFormats() : UsStyleFormats()),
        world_(locale_, StartMoment(random_)) {
    const DateTimeText texts(locale_);
    world_.files.Put(world_.IniPath(), SettingsFile(random_, texts, world_.clock.Now()));
    std::vector<std::string> arguments;
    if (random_.Chance(0.2)) arguments.push_back("au");
    world_.Create(arguments);
    // Made after Create, which sets the form and warn pointers, and before the first activation,
    // so that whatever the activation starts is already watched.
    oracle_ = std::make_unique<Oracle>(world_);
    oracle_->journaling = trace;
    world_.ShowMainWindow();
    oracle_->AfterEvent(std::string("start") + (arguments.empty() ? "" : " from the logon list"));
  }

  ScheduleResult Run() {
    const std::int64_t events = random_.Int(4, 24);
    for (std::int64_t i = 0; i < events; ++i) {
      if (zone_random_.Chance(0.04)) oracle_->AfterEvent(ChangeZone());
      // Taken before the event as well as after it, since the event may set the clock back and
      // ChangeZone needs the furthest moment shown.
      latest_ = std::max(latest_, world_.clock.Utc());
      oracle_->AfterEvent(Step());
      latest_ = std::max(latest_, world_.clock.Utc());
    }
    world_.timers.Advance(75000);
    // A count opened near the end is given the time to finish.
    if (world_.warn->tick_timer->Enabled()) world_.timers.Advance(35000);
    oracle_->AfterEvent("time for everything to end");
    oracle_->Finish();
    return {oracle_->counts(), oracle_->violations(), oracle_->journal()};
  }

 private:
  MainForm& form() { return *world_.form; }

  void Press(const std::function<void()>& event) { form().Dispatch(event); }

  // What a user does to reach the main window: the tray's show item, which
  // restores the program, and the activation that follows.
  void Restore() {
    Press([this] { form().OnTrayShow(); });
    Press([this] { form().OnActivate(); });
  }

  bool MainWindowAway() { return world_.app.minimized || !form().window.Visible(); }

  // A roll of 0 to 99 falls in one band, whose width is that event's share in percent: 30 for
  // passing time, 12 for approaching the target, 10 for suspends and clock settings, 26 for start,
  // stop and cancel, 22 for options.
  std::string Step() {
    const std::int64_t roll = random_.Int(0, 99);
    if (roll < 20) {
      const std::int64_t ms = random_.Int(1, 3000);
      world_.timers.Advance(ms);
      return "advance " + std::to_string(ms) + " ms";
    }
    if (roll < 30) {
      const std::int64_t ms = random_.Int(3000, 90000);
      world_.timers.Advance(ms);
      return "advance " + std::to_string(ms) + " ms";
    }
    if (roll < 42) return ApproachTarget();
    if (roll < 46) {
      const std::int64_t ms = random_.Int(1000, 3 * 3600 * 1000);
      world_.timers.Suspend(ms);
      return "suspend " + std::to_string(ms) + " ms";
    }
    if (roll < 52) {
      const std::int64_t ms =
          (random_.Chance(0.5) ? 1 : -1) *
          (random_.Chance(0.7) ? random_.Int(1000, 120000) : random_.Int(3600000, 3 * 3600000));
      world_.timers.JumpWallClock(ms);
      return "wall clock set by " + std::to_string(ms) + " ms";
    }
    if (roll < 64) {
      if (MainWindowAway()) Restore();
      Press([this] { form().start_button.UserClick(); });
      return "user start";
    }
    if (roll < 72) {
      if (MainWindowAway()) Restore();
      // Read before the click, which may itself disable the button; the oracle is told of a stop
      // only if the click could act.
      const bool usable = form().stop_button.IsOperable();
      Press([this] { form().stop_button.UserClick(); });
      if (usable) oracle_->UserStopped();
      return "user stop";
    }
    if (roll < 78) {
      if (!world_.warn->cancel_button.IsOperable()) return "no warning to cancel";
      const std::uint64_t armings = oracle_->counts().armings;
      Press([this] { world_.warn->cancel_button.UserClick(); });
      // Told before the activation runs, so that an arming made there meets an account in which
      // the cancel already counts.
      oracle_->UserCancelled();
      // Cancel brings the main window to the front, which activates it.
      Press([this] { form().OnActivate(); });
      oracle_->ActivationAfterCancel(armings);
      return "user cancel";
    }
    return ChangeOption();
  }

  // The system's zone is replaced, or its summer time begins or ends soon
  // (whole hours, or Lord Howe's half hour).
  std::string ChangeZone() {
    SweepClock& clock = world_.clock;
    if (zone_random_.Chance(0.5)) {
      static constexpr int kOffsets[] = {-600, -300, -240, 0, 60, 120, 330, 540, 630, 660};
      const int offset = zone_random_.Pick(kOffsets);
      // The UTC count stays as it is, so the wall clock jumps at once: going from offset 0 to 330
      // it reads five and a half hours later.
      clock.zone = std::make_unique<ChangesZone>(offset);
      ++clock.zone_replacements;
      return "zone replaced by one at " + std::to_string(offset) + " min";
    }
    const std::int64_t after_ms =
        zone_random_.Chance(0.5) ? zone_random_.Int(1, 3000) : zone_random_.Int(3000, 120000);
    // After every moment the clock has shown: set back, a clock has shown
    // the old offset there already.
    const UtcMoment at = std::max(clock.Utc(), latest_) + std::chrono::milliseconds(after_ms);
    // Changes are queued in rising order; one that would fall at or before the last queued is
    // dropped.
    if (at <= last_change_) return "no second summer-time change pending";
    static constexpr int kSteps[] = {60, -60, 30, -30};
    const int step = zone_random_.Pick(kSteps);
    clock.zone->ThenAt(at, clock.zone->OffsetMinutesAt(at) + step);
    last_change_ = at;
    return "summer time moves the clock by " + std::to_string(step) + " min in " +
           std::to_string(after_ms) + " ms";
  }

  std::string ApproachTarget() {
    if (!form().GetSchedule().TickTimer().Enabled()) {
      const std::int64_t ms = random_.Int(1000, 35000);
      world_.timers.Advance(ms);
      return "advance " + std::to_string(ms) + " ms";
    }
    // Where the clock comes to rest before the target: often on one of the
    // edges of the tick's decisions, otherwise anywhere around them.
    static constexpr std::int64_t kEdges[] = {-5000, -4001, -4000, -3000, -1,    0,    1,
                                              999,   1000,  29999, 30000, 30999, 31000};
    // A negative value comes to rest after the target: -4000 is four seconds late.
    const std::int64_t before =
        random_.Chance(0.3) ? random_.Pick(kEdges) : random_.Int(-8000, 40000);
    // The target is a double in days, so rounding recovers its whole millisecond; truncating could
    // land one short and miss the edges above.
    const auto target_ms =
        static_cast<std::int64_t>(std::llround(form().GetSchedule().Target() * kMsPerDay));
    // With the target at 10:00:00, the clock at 09:59:00 and before at 1000, delta is 59000 and
    // the clock rests at 09:59:59.
    const std::int64_t delta = target_ms - before - world_.clock.LocalMs();
    // Sleep only goes forward, so about half the forward moves suspend; the others, and every move
    // back, set the wall clock. A suspend also moves the timers' own time, a set clock does not.
    if (delta > 0 && random_.Chance(0.5)) {
      world_.timers.Suspend(delta);
      return "suspend " + std::to_string(delta) + " ms to " + std::to_string(before) +
             " ms before the target";
    }
    world_.timers.JumpWallClock(delta);
    return "wall clock set by " + std::to_string(delta) + " ms to " + std::to_string(before) +
           " ms before the target";
  }

  std::string ChangeOption() {
    MainForm& f = form();
    switch (random_.Int(0, 8)) {
      case 0:
        Press([&] { f.warn_box.UserToggle(); });
        return "warning option toggled";
      case 1:
        Press([&] {
          (f.countdown_mode_button.Checked() ? f.date_mode_button : f.countdown_mode_button)
              .UserClick();
        });
        return "timing mode switched";
      case 2: {
        // Of 100 draws about 60 give 1 or 2 minutes, 28 give 3 to 10 and 12 give 11 to 10000.
        const std::int64_t minutes = random_.Chance(0.6)   ? random_.Int(1, 2)
                                     : random_.Chance(0.7) ? random_.Int(3, 10)
                                                           : random_.Int(11, 10000);
        Press([&] {
          if (f.minutes_edit.UserSetText(std::to_string(minutes))) f.minutes_edit.UserLeave();
        });
        return "minutes " + std::to_string(minutes);
      }
      case 3: {
        const DateTime day = DatePart(world_.clock.Now()) + static_cast<double>(random_.Int(-1, 1));
        Press([&] { f.date_picker.UserSetValue(CombineDateAndTime(day, f.date_picker.Value())); });
        return "date picked";
      }
      case 4: {
        const std::int64_t seconds = random_.Int(-120, 300);
        const DateTime time = world_.clock.Now() + static_cast<double>(seconds) / 86400.0;
        Press([&] { f.time_picker.UserSetValue(time); });
        return "time picked, now " + std::to_string(seconds) + " s";
      }
      case 5:
        Press([&] { f.repeat_box.UserToggle(); });
        return "repeat option toggled";
      case 6: {
        const std::int64_t kind = random_.Int(0, 5);
        Press([&] {
          f.ActionButton(ActionTable()[static_cast<std::size_t>(kind)].kind)->UserClick();
        });
        return "action " + std::to_string(kind + 1) + " picked";
      }
      case 7:
        Press([&] { f.start_at_logon_box.UserToggle(); });
        return "start with the system toggled";
      default:
        if (random_.Chance(0.5)) {
          Press([&] { f.tray.MinimizeToTray(); });
          return "minimised to the tray";
        }
        Restore();
        return "restored from the tray";
    }
  }

  // Declaration order matters: locale_ and world_ draw from random_ while being initialised,
  // world_ keeps a pointer to locale_, and oracle_ is built on world_. Each comes after what it
  // uses and is destroyed before it.
  Random random_;
  Random zone_random_;
  UtcMoment last_change_{};
  UtcMoment latest_{};
  FixedLocaleFormats locale_;
  SweepWorld world_;
  std::unique_ptr<Oracle> oracle_;
};

}  // namespace

// Tracing turns on the oracle's journal and takes no draw, so a seed can be run again with a trace
// and draw the same schedule.
ScheduleResult RunSchedule(std::uint64_t seed, bool trace) {
  Driver driver(seed, trace);
  return driver.Run();
}

}  // namespace kestrune::sweep
