#include <chrono>
#include <cmath>
#include <optional>
#include <vector>

#include "core/base/action_table.h"
#include "core/base/dialogs.h"
#include "core/base/time_zone.h"
#include "core/base/user_texts.h"
#include "core/schedule/next_occurrence.h"
#include "core/schedule/schedule.h"

namespace kestrune {
namespace {

constexpr std::int32_t kShortestRepeatedCountdown = 5;
constexpr std::int32_t kReplacementMinutes = 10;

std::chrono::milliseconds TimeOfDay(DateTime time) {
  return std::chrono::milliseconds(std::llround(TimePart(time) * kMillisecondsPerDay));
}

DateTime DateOf(std::chrono::local_days day) {
  return DatePart(DateTimeFromWall(WallMoment{day.time_since_epoch()}));
}

bool Skipped(const TimeZone& zone, DateTime moment) {
  return ResolveWall(zone, WallFromDateTime(moment)).kind == WallReading::Kind::kSkipped;
}

}  // namespace

Schedule::Schedule(MainWindowControls& controls, StoredSettings& settings, TrayIcon& tray,
                   ScheduleServices services)
    : controls_(controls), settings_(settings), tray_(tray), services_(std::move(services)) {
  tick_timer_ = std::make_unique<SecondTicker>(
      services_.clock, services_.timers, [this] { services_.dispatch([this] { OnTick(); }); });
}

void Schedule::Start() {
  warning_cancelled_ = false;
  MainWindowControls& c = controls_;
  const DateTimeText& texts = services_.texts;
  Clock& clock = services_.clock;

  // A repeated countdown started at logon that short could shut the machine
  // down again right after every start.
  if (settings_.start_at_logon && settings_.repeat_daily &&
      settings_.minutes <= kShortestRepeatedCountdown) {
    services_.dialogs.ShowMessage(services_.user_texts[Text::kTooShort]);
    c.minutes_edit.SetIntValue(kReplacementMinutes);
    return;
  }

  if (c.date_mode_button.Checked()) {
    const DateTime time_of_day = texts.TextToTime(settings_.time_text);
    std::optional<Occurrence> next;
    if (!c.date_picker.Visible()) {
      // Repeated: the next occurrence of the stored time, today or tomorrow.
      next = NextOccurrence(TimeOfDay(time_of_day), WeekdaySet::EveryDay(),
                            WallFromDateTime(clock.Now()), clock.Zone());
      settings_.date_text = texts.DateToText(DateOf(next->day));
      c.date_picker.SetDate(texts.TextToDate(settings_.date_text));
    }
    c.date_picker.SetTime(time_of_day);
    if (clock.Now() > c.date_picker.Value()) {
      services_.dialogs.ShowMessage(services_.user_texts[Text::kExpired]);
      return;
    }
    if (next && next->skipped) {
      // The day's clock jumps over the time: a daily plan is carried out at the jump.
      target_ = DateTimeFromWall(next->at);
    } else if (Skipped(clock.Zone(), c.date_picker.Value())) {
      services_.dialogs.ShowMessage(services_.user_texts[Text::kSkippedMoment]);
      return;
    } else {
      target_ = c.date_picker.Value();
    }
  } else {
    const std::int32_t minutes = c.minutes_edit.IntValue();
    target_ = clock.Now() + minutes / kMinutesPerDay;
  }

  // A hand-edited kind: the name stays as it was.
  if (const ActionEntry* action = FindAction(settings_.action))
    action_name_ = services_.user_texts[action->name];

  c.state_pane.SetCaption(services_.user_texts[Text::kRunning]);
  c.target_pane.SetCaption(action_name_ + ":" + texts.DateTimeToText(target_));
  c.action_group.SetVisible(false);
  c.timing_group.SetEnabled(false);
  c.start_button.SetVisible(false);
  c.stop_button.SetVisible(true);
  c.countdown_label.SetVisible(true);
  // The ticks fall on the target's seconds: a moment picked on the clock is
  // reached on its second, a countdown the whole minutes after the press.
  tick_timer_->Start(target_);
  tray_.MinimizeToTray();
  TellChanged();
}

void Schedule::Stop() {
  if (warning_open_) {
    // Left counting, the warning would still make the request at zero.
    warning_open_ = false;
    warning_cancelled_ = true;
    warning_->CloseCount();
  }
  GoIdle();
}

void Schedule::GoIdle() {
  MainWindowControls& c = controls_;
  c.state_pane.SetCaption(services_.user_texts[Text::kIdle]);
  c.target_pane.SetCaption("");
  action_name_.clear();
  c.countdown_label.SetCaption("");
  tray_.SetHintLines({services_.user_texts[Text::kTrayTitle]});
  c.action_group.SetVisible(true);
  c.timing_group.SetEnabled(true);
  c.start_button.SetVisible(true);
  c.stop_button.SetVisible(false);
  c.countdown_label.SetVisible(false);
  tick_timer_->Stop();
  TellChanged();
}

Subscription Schedule::AddListener(ScheduleListener& listener) {
  return listeners_.Add(&listener);
}

void Schedule::TellChanged() {
  listeners_.ForEach([](ScheduleListener* listener) { listener->ScheduleChanged(); });
}

ScheduleStatus Schedule::Status() const {
  ScheduleStatus status;
  status.armed = tick_timer_->Running() || warning_open_;
  status.action = settings_.action;
  status.target = target_;
  const DateTime now = services_.clock.Now();
  status.seconds_left = status.armed && now < target_ ? WholeSecondsBetween(now, target_) : 0;
  status.warn = settings_.warn;
  status.repeat_daily = settings_.repeat_daily;
  return status;
}

}  // namespace kestrune
