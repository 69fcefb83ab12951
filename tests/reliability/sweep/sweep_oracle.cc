/*
 * Works out by its own arithmetic what each timer tick of the program should do, and records a
 * violation wherever the program did something else. BeforeTick takes a snapshot, the program's
 * handler runs while requests and timer changes are noted through hooks, and AfterTick compares
 * the outcome with the snapshot. Arming, hand-over, stop and cancel move a small state:
 * schedule_live_ while the countdown should tick, count_live_ while a warning count may still make
 * its request, count_open_ until that count's last tick. The test must report the user's stops and
 * cancels, which no hook shows.
 */
#include "tests/reliability/sweep/sweep_oracle.h"

#include <cmath>
#include <cstdio>

#include "core/base/action_table.h"
#include "core/base/user_texts.h"
#include "core/schedule/next_occurrence.h"

namespace kestrune::sweep {
namespace {

// The warning's words around the seconds for the action armed: only the
// actions that end the session or sleep ask to save files.
std::pair<std::string, std::string> WarningWords(ActionKind action, const std::string& program) {
  if (action == ActionKind::kLock) return {"离锁定屏幕还有", "秒。"};
  if (action == ActionKind::kRunCommand) return {"离运行 " + program + " 还有", "秒。"};
  return {"离系统关机还有", "秒,请注意保存尚未保存的文件..."};
}

// Whole units between two moments, as the program is required to count them:
// the distance in days times the units per day, truncated toward zero.
std::int64_t Whole(DateTime a, DateTime b, double per_day) {
  // The sign is dropped, so callers compare the two moments themselves to tell early from late.
  return static_cast<std::int64_t>(std::fabs(a - b) * per_day);
}
std::int64_t Seconds(DateTime a, DateTime b) {
  return Whole(a, b, 86400.0);
}

// Keeps the low 32 bits; a larger count wraps instead of being clamped.
std::uint32_t Low32(std::int64_t value) {
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(value));
}

// The countdown line of a tick at `now`: hours, then the minutes and seconds
// left over, each from its own count of whole units, in 32-bit arithmetic.
std::string CountdownLine(const std::string& name, DateTime now, DateTime target) {
  // For 3725 seconds left the counts are 1 hour, 62 minutes and 3725 seconds, which gives h = 1, m
  // = 62 - 60 = 2 and s = 3725 - 3600 - 120 = 5. As each count is truncated on its own, rounding
  // can make them disagree; the unsigned remainder then wraps and the signed cast shows it as -1.
  const std::uint32_t h = Low32(Whole(now, target, 24.0));
  const std::uint32_t m = Low32(Whole(now, target, 1440.0)) - 60u * h;
  const std::uint32_t s = Low32(Whole(now, target, 86400.0)) - 3600u * h - 60u * m;
  return FillIn(
      UserTexts()[Text::kCountdownLine],
      {name, std::to_string(static_cast<std::int32_t>(h)),
       std::to_string(static_cast<std::int32_t>(m)), std::to_string(static_cast<std::int32_t>(s))});
}

std::string Moment(DateTime value) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.0f ms", value * kMillisecondsPerDay);
  return buffer;
}

}  // namespace

// The hooks capture `this`, so the oracle must stay in place for as long as the world can tick or
// make requests.
Oracle::Oracle(SweepWorld& world) : world_(world) {
  world_.timers.hooks.before_tick = [this](const Timer* timer) { BeforeTick(timer); };
  world_.timers.hooks.after_tick = [this](const Timer* timer) { AfterTick(timer); };
  world_.timers.hooks.set_enabled = [this](const Timer* timer, bool enabled) {
    TimerSet(timer, enabled);
  };
  world_.power.on_request = [this](const std::string& what) { Request(what.c_str()); };
  schedule_changes_ = world_.form->GetSchedule().AddListener(*this);
  bar_changes_ = world_.warn->progress_bar.Subscribe([this](const Control& control) {
    const int position = static_cast<const ProgressBar&>(control).Position();
    // A count starts with at most 30 seconds and the bar stands at 30 minus the seconds left, so
    // it runs from 0 to 29, the last with one second to go.
    if (position < 0 || position > 29) Fail(kBarRange, "bar at " + std::to_string(position));
  });
}

// Violations are kept even when journaling is off; the journal copy shows where among the events
// each one fell.
void Oracle::Fail(const char* invariant, const std::string& detail) {
  violations_.push_back({invariant, detail});
  Note(std::string("VIOLATION ") + invariant + ": " + detail);
}

void Oracle::Note(const std::string& line) {
  if (journaling) journal_.push_back(line);
}

// Being enabled means two different things: the countdown timer outside any tick is a new arming,
// and the warning's timer during a countdown tick is the hand-over to the warning window.
void Oracle::TimerSet(const Timer* timer, bool enabled) {
  if (!enabled) return;
  if (timer == &world_.form->GetSchedule().TickTimer() && ticking_ == nullptr) {
    // Only a successful Start enables the countdown timer.
    ++counts_.armings;
    schedule_live_ = true;
    // The check of the first request at the target only applies without a warning, as otherwise
    // the warning count makes the request.
    first_pending_ = !world_.form->settings.warn;
    first_target_ = world_.form->GetSchedule().Target();
    RecordArming();
    Note("armed for " + Moment(world_.form->GetSchedule().Target()) +
         (world_.form->settings.warn ? ", warning on" : ""));
  } else if (timer == world_.warn->tick_timer.get() &&
             ticking_ == &world_.form->GetSchedule().TickTimer()) {
    tick_hand_over_ = true;
  }
}

void Oracle::Request(const char* what) {
  ++counts_.requests;
  Note(std::string("request ") + what);
  // The flag must already be set when the request goes out.
  if (!world_.form->GetSchedule().ActionIssued())
    Fail(kActionIssuedFirst, std::string(what) + " with it unset");
  // Cleared here so that the next request shows again whether it was set.
  world_.form->GetSchedule().ClearActionIssued();
  if (ticking_ == nullptr) {
    Fail(kRequestAfterStop, std::string(what) + " outside any tick, with no press of the user");
  }
}

// Runs before the program's handler, which may change the target, the action name or the settings;
// the checks need the values the tick started from.
void Oracle::BeforeTick(const Timer* timer) {
  const MainForm& form = *world_.form;
  ticking_ = timer;
  tick_now_ = world_.clock.Now();
  tick_target_ = form.GetSchedule().Target();
  tick_warn_ = form.settings.warn;
  tick_action_valid_ = FindAction(form.settings.action) != nullptr;
  tick_words_ = WarningWords(form.settings.action, form.settings.command);
  tick_name_ = form.GetSchedule().ActionName();
  tick_schedule_live_ = schedule_live_;
  tick_count_live_ = count_live_;
  // The difference to this count afterwards is the number of requests made by this tick.
  tick_requests_ = counts_.requests;
  tick_hand_over_ = false;
}

void Oracle::AfterTick(const Timer* timer) {
  if (timer == &world_.form->GetSchedule().TickTimer()) {
    AfterMainTick();
  } else if (timer == world_.warn->tick_timer.get()) {
    AfterWarningTick();
  }
  // A null ticking_ is how Request, TimerSet and ScheduleChanged recognise that they are called
  // from outside a tick.
  ticking_ = nullptr;
}

void Oracle::RecordArming() {
  const StoredSettings& settings = world_.form->settings;
  armed_ = !settings.date_mode     ? Armed::kCountdown
           : settings.repeat_daily ? Armed::kDaily
                                   : Armed::kOnce;
  armed_target_ = world_.form->GetSchedule().Target();
  // At most one request is due for each arming; a new arming may make its own.
  arming_requested_ = false;
  // The target as a moment in UTC, from which a countdown is followed through changes of offset. A
  // target of 12:00 at +120 minutes is due at 10:00 UTC; when the offset becomes +60,
  // RequiredTarget expects 11:00.
  due_utc_ms_ =
      std::llround(armed_target_ * kMillisecondsPerDay) - world_.clock.OffsetMinutes() * 60000LL;
  // The stored time of day: a daily moment the clock jumps over is armed at
  // the jump instead.
  if (armed_ == Armed::kDaily) {
    time_of_day_ms_ = std::llround(TimePart(world_.form->Texts().TextToTime(settings.time_text)) *
                                   kMillisecondsPerDay);
  }
  zone_replacements_seen_ = world_.clock.zone_replacements;
  offset_seen_ = world_.clock.OffsetMinutes();
}

void Oracle::ScheduleChanged() {
  // Changes made during a tick are left out: recording them would adopt the very target that
  // RequiredTarget is to check.
  if (ticking_ == nullptr && world_.form->GetSchedule().Status().armed) RecordArming();
}

// Gives the target the rules require now: a one-time target stays, a countdown keeps its UTC
// moment, and a daily one is looked up again when the zone was replaced by one with another
// offset. Call it once per countdown tick, since it marks the zone and offset as seen.
DateTime Oracle::RequiredTarget(DateTime program_target) {
  const SweepClock& clock = world_.clock;
  const auto ms = [](DateTime value) { return std::llround(value * kMillisecondsPerDay); };
  std::int64_t required = ms(armed_target_);
  if (armed_ == Armed::kCountdown) {
    required = due_utc_ms_ + clock.OffsetMinutes() * 60000LL;
  } else if (armed_ == Armed::kDaily && clock.zone_replacements != zone_replacements_seen_ &&
             clock.OffsetMinutes() != offset_seen_) {
    // Another zone, whose clock reads differently: the daily moment is looked
    // for on it.
    const std::optional<Occurrence> next =
        NextOccurrence(std::chrono::milliseconds(time_of_day_ms_), WeekdaySet::EveryDay(),
                       WallFromDateTime(tick_now_), clock.Zone());
    // The occurrence counts from the clock's epoch and DateTime from a day 25569 days earlier.
    // Without an occurrence the armed target stays required.
    if (next) required = next->at.time_since_epoch().count() + 25569LL * 86400000LL;
  }
  zone_replacements_seen_ = clock.zone_replacements;
  offset_seen_ = clock.OffsetMinutes();
  // One millisecond is allowed for rounding, since DateTime holds days as a floating-point number.
  if (std::llabs(ms(program_target) - required) > 1) {
    Fail(kTargetFollowsClock, "the program's target is " + Moment(program_target) +
                                  ", the rules give " + std::to_string(required) + " ms");
  }
  // Going on from the program's value keeps a wrong one-time or daily target from being reported
  // again at each later tick. A countdown is still measured from due_utc_ms_.
  armed_target_ = program_target;
  return program_target;
}

void Oracle::AfterMainTick() {
  ++counts_.main_ticks;
  const MainForm& form = *world_.form;
  const DateTime now = tick_now_;
  // The tick follows the zone's offset before it decides anything.
  const DateTime target =
      tick_schedule_live_ ? RequiredTarget(form.GetSchedule().Target()) : tick_target_;
  const std::uint64_t requests = counts_.requests - tick_requests_;
  const std::int64_t left = Seconds(now, target);
  // More than 3 whole seconds late stops the schedule, and fewer than 5 still allows a request, so
  // the two overlap: 4.2 seconds after the target both hold, at 3.9 only the request, at 5 only
  // the stop.
  const bool stop = target < now && left > 3;
  // `left` has no sign, so a tick up to 30 whole seconds after the target hands over too.
  const bool hand_over = tick_warn_ && left <= 30;
  const bool press = !(now < target) && Seconds(target, now) < 5;
  const auto seconds_left = static_cast<std::int32_t>(Low32(left));
  // With the warning on, the tick itself makes the request only when no whole second is left;
  // otherwise the warning count makes it later. An action missing from the table, or an arming
  // that has had its request, gives none.
  const std::uint64_t expected = !tick_action_valid_ || arming_requested_ ? 0
                                 : hand_over ? (seconds_left == 0 ? 1 : 0)
                                             : (press ? 1 : 0);
  const auto where = [&] {
    return "tick at " + Moment(now) + ", target " + Moment(target) + ", whole seconds " +
           std::to_string(left);
  };
  if (journaling) {
    Note(where() + (stop ? ", stop" : "") + (hand_over ? ", hand-over" : "") +
         (press ? ", press" : ""));
  }

  if (!tick_schedule_live_) Fail(kTickDecisions, "a tick after the schedule ended; " + where());
  if (requests > 0 && !tick_schedule_live_) {
    Fail(kRequestAfterStop, "a request from a tick of an ended schedule; " + where());
  }
  // The idle caption in the state pane is the visible sign that the tick stopped the schedule.
  const bool stopped = form.state_pane.Caption() == UserTexts()[Text::kIdle];
  if (stopped != stop) {
    Fail(kTickDecisions, std::string(stop ? "no stop" : "a stop") + "; " + where());
  }
  if (tick_hand_over_ != hand_over) {
    Fail(kTickDecisions, std::string(hand_over ? "no hand-over" : "a hand-over") + "; " + where());
  }
  if (requests != expected) {
    Fail(kTickDecisions, std::to_string(requests) + " requests, expected " +
                             std::to_string(expected) + "; " + where());
  }
  if (requests > 0) arming_requested_ = true;

  // A tick that stops the schedule shows the line without the action name; the others show the
  // name held before the tick.
  const std::string line = CountdownLine(stop ? "" : tick_name_, now, target);
  if (form.countdown_label.Caption() != line) {
    Fail(kCountdownLine,
         "shows \"" + form.countdown_label.Caption() + "\", expected \"" + line + "\"; " + where());
  } else if (form.tray.HintLines() !=
             std::vector<std::string>{UserTexts()[Text::kTrayTitle], line}) {
    Fail(kCountdownLine, "the tray hint is not the title and the line; " + where());
  }

  if (first_pending_) {
    if (tick_warn_) {
      first_pending_ = false;  // the warning was switched on meanwhile
    } else if (now < target) {
      if (requests != 0) Fail(kFirstRequestAtTarget, "a request before the target; " + where());
    } else {
      // Settled by the first tick at or after the target: 4 seconds late it must make one request,
      // 6 seconds late none, and no later tick is looked at.
      ++counts_.first_requests_checked;
      const std::uint64_t due = tick_action_valid_ && Seconds(target, now) < 5 ? 1 : 0;
      if (requests != due) {
        Fail(kFirstRequestAtTarget, std::to_string(requests) +
                                        " requests at the first tick at or after the target, "
                                        "expected " +
                                        std::to_string(due) + "; " + where());
      }
      first_pending_ = false;
    }
  }

  if (stop) {
    ++counts_.late_stops;
    schedule_live_ = false;
    first_pending_ = false;
  }
  if (tick_hand_over_) {
    ++counts_.hand_overs;
    schedule_live_ = false;  // the warning window goes on with it
    first_pending_ = false;
    count_open_ = true;
    count_seconds_ = seconds_left;
    count_ticks_ = 0;
    // With no second left the request belongs to the hand-over tick itself. The count is then open
    // but not live: its timer may tick once more, and that tick must request nothing.
    count_live_ = seconds_left > 0;
    count_words_ = tick_words_;
    const WarningForm& warn = *world_.warn;
    if (seconds_left > 0 &&
        (warn.seconds_label.Caption() != CountLine(seconds_left) ||
         warn.progress_bar.Position() != 30 - seconds_left || !warn.window.Visible())) {
      Fail(kWarningCount, "the opening shows \"" + warn.seconds_label.Caption() + "\" at " +
                              std::to_string(warn.progress_bar.Position()) + " for " +
                              std::to_string(seconds_left) + " seconds left; " + where());
    }
  }
}

// Follows one count tick by tick. A count from 3 shows 2 and 1 with the bar at 28 and 29, and its
// third tick makes the request and must leave the timer off.
void Oracle::AfterWarningTick() {
  ++counts_.warning_ticks;
  const WarningForm& warn = *world_.warn;
  const std::uint64_t requests = counts_.requests - tick_requests_;
  if (requests > 0 && !tick_count_live_) {
    Fail(kRequestAfterStop, "a request from a warning count that had ended");
  }
  if (!count_open_) {
    Fail(kWarningCount, "a warning tick with no count open");
    return;
  }
  const int k = ++count_ticks_;
  const auto where = [&] {
    return "tick " + std::to_string(k) + " of a count from " + std::to_string(count_seconds_);
  };
  if (journaling) Note("warning " + where());
  if (count_seconds_ > 0 && k < count_seconds_) {
    const std::int32_t shown = count_seconds_ - k;
    if (requests != 0 || warn.seconds_label.Caption() != CountLine(shown) ||
        warn.progress_bar.Position() != 30 - shown) {
      Fail(kWarningCount, "shows \"" + warn.seconds_label.Caption() + "\" at " +
                              std::to_string(warn.progress_bar.Position()) + " with " +
                              std::to_string(requests) + " requests; " + where());
    }
    return;
  }
  // For a count opened with 0 seconds, k is already 1 here, so nothing is due on its only tick.
  const std::uint64_t due =
      (k == count_seconds_ && tick_action_valid_ && !arming_requested_) ? 1 : 0;
  if (requests > 0) arming_requested_ = true;
  if (requests != due || warn.tick_timer->Enabled()) {
    Fail(kWarningCount, std::to_string(requests) + " requests, expected " + std::to_string(due) +
                            (warn.tick_timer->Enabled() ? ", timer still running" : "") + "; " +
                            where());
  }
  count_open_ = false;
  count_live_ = false;
}

void Oracle::UserStopped() {
  ++counts_.user_stops;
  Note("user stop");
  schedule_live_ = false;
  // A count in progress ends with the schedule, as Cancel ends it. One that
  // has made its request already still ticks its last time.
  if (count_live_) {
    count_live_ = false;
    count_open_ = false;
  }
  first_pending_ = false;
}

// Unlike UserStopped, this closes the count even when it has made its request, so any later
// warning tick is a violation.
void Oracle::UserCancelled() {
  ++counts_.cancels;
  Note("user cancel");
  schedule_live_ = false;
  count_live_ = false;
  count_open_ = false;
  first_pending_ = false;
}

// The caller passes the arming count from before the activation; any arming since then is a
// violation.
void Oracle::ActivationAfterCancel(std::uint64_t armings_before) {
  if (counts_.armings != armings_before) {
    Fail(kCancelStaysCancelled, "the activation after Cancel armed the schedule again");
  }
}

void Oracle::AfterEvent(const std::string& event) {
  Note(event);
  const auto& log = world_.dialogs.log;
  // The position carries over between calls, so each box is examined once and reported with the
  // event after which it was first seen.
  for (; error_boxes_seen_ < log.size(); ++error_boxes_seen_) {
    if (log[error_boxes_seen_].rfind("error:", 0) == 0) {
      Fail(kNoErrorBox, log[error_boxes_seen_] + " after " + event);
    }
  }
}

void Oracle::Finish() {
  // Only a count still owing its request is wrong at the end; an open one that has made it may
  // simply lack its last tick.
  if (count_live_) Fail(kWarningCount, "a count that never ended");
}

}  // namespace kestrune::sweep
