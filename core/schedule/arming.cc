#include <chrono>
#include <cmath>
#include <optional>
#include <vector>

#include "core/base/action_table.h"
#include "core/base/dialogs.h"
#include "core/base/time_zone.h"
#include "core/base/user_texts.h"
#include "core/schedule/condition_trigger.h"
#include "core/schedule/moment_trigger.h"
#include "core/schedule/next_occurrence.h"
#include "core/schedule/schedule.h"

namespace kestrune {
namespace {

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

bool Schedule::Held(DateTime moment) {
  if (moment <= LastHeldMoment()) return true;
  services_.dialogs.ShowMessage(services_.user_texts[Text::kBeyondLastDay]);
  return false;
}

Schedule::Schedule(ScheduleServices services) : services_(std::move(services)) {
  tick_timer_ = std::make_unique<SecondTicker>(
      services_.clock, services_.timers, [this] { services_.dispatch([this] { OnTick(); }); });
}

std::unique_ptr<Trigger> Schedule::ConditionTriggerFor(const Plan& plan) {
  const ClockReading reading = services_.clock.Read();
  const ConditionSources sources =
      services_.conditions ? *services_.conditions : no_condition_sources_.Sources();
  ConditionPlanWatch::Started started =
      ConditionPlanWatch::Start(plan.conditions, sources, ConditionTrigger::SteadyMoment(reading),
                                [this] { services_.dispatch([this] { OnConditionNews(); }); });
  if (started.refusal) {
    services_.dialogs.ShowMessage(RefusalText(*started.refusal, services_.user_texts));
    return nullptr;
  }
  return std::make_unique<ConditionTrigger>(std::move(started.watch), reading);
}

void Schedule::OnConditionNews() {
  // Not while idle or while the warning counts: the news waits for the next
  // tick, if any comes.
  if (tick_timer_->Running()) OnTick();
}

std::unique_ptr<Trigger> Schedule::TriggerFor(const Plan& plan, DateTime& day) {
  if (plan.timing == Timing::kCondition) return ConditionTriggerFor(plan);
  Clock& clock = services_.clock;
  const ClockReading reading = clock.Read();
  if (plan.timing == Timing::kCountdown) {
    const DateTime moment = clock.Now() + plan.minutes / kMinutesPerDay;
    if (!Held(moment)) return nullptr;
    return std::make_unique<MomentTrigger>(MomentTrigger::Kind::kCountdown, moment, reading);
  }

  DateTime moment = plan.moment;
  std::optional<Occurrence> next;
  if (plan.repeat) {
    if (plan.days.Empty()) {
      services_.dialogs.ShowMessage(services_.user_texts[Text::kNoDayChosen]);
      return nullptr;
    }
    next = NextOccurrence(TimeOfDay(plan.moment), plan.days, WallFromDateTime(clock.Now()),
                          clock.Zone());
    if (!next) return nullptr;
    moment = CombineDateAndTime(DateOf(next->day), plan.moment);
  }
  if (clock.Now() > moment) {
    services_.dialogs.ShowMessage(services_.user_texts[Text::kExpired]);
    return nullptr;
  }
  if (next && next->skipped) {
    // The day's clock jumps over the time: a daily plan is carried out at the jump.
    moment = DateTimeFromWall(next->at);
  } else if (Skipped(clock.Zone(), moment)) {
    services_.dialogs.ShowMessage(services_.user_texts[Text::kSkippedMoment]);
    return nullptr;
  }
  if (!Held(moment)) return nullptr;
  if (next) day = DateOf(next->day);
  return std::make_unique<MomentTrigger>(
      plan.repeat ? MomentTrigger::Kind::kDailyWallClock : MomentTrigger::Kind::kWallClock, moment,
      reading, TimeOfDay(plan.moment), plan.days);
}

ArmResult Schedule::Arm(const Plan& plan) {
  warning_cancelled_ = false;
  plan_ = plan;
  ArmResult result;
  // Refused, a schedule that runs goes on as it was.
  std::unique_ptr<Trigger> trigger = TriggerFor(plan, result.day);
  if (!trigger) return result;
  trigger_ = std::move(trigger);
  ResetArmingRequest();
  postpones_ = 0;

  // A hand-edited kind: the name stays as it was.
  if (const ActionEntry* action = FindAction(plan.action))
    action_name_ = services_.user_texts[action->name];

  // The ticks fall on the target's seconds: a moment picked on the clock is
  // reached on its second, a countdown the whole minutes after the press.
  tick_timer_->Start(trigger_->TickAnchor());
  TellViews([](ScheduleView& view) { view.ShowArmed(); });
  result.armed = true;
  TellChanged();
  return result;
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
  action_name_.clear();
  TellViews([](ScheduleView& view) { view.ShowIdle(); });
  tick_timer_->Stop();
  TellChanged();
}

Subscription Schedule::AddListener(ScheduleListener& listener) {
  return listeners_.Add(&listener);
}

Subscription Schedule::AddView(ScheduleView& view) {
  return views_.Add(&view);
}

void Schedule::TellChanged() {
  listeners_.ForEach([](ScheduleListener* listener) { listener->ScheduleChanged(); });
}

DateTime Schedule::Target() const {
  return trigger_ ? trigger_->Moment().value_or(0) : 0;
}

ScheduleStatus Schedule::Status() const {
  ScheduleStatus status;
  status.armed = tick_timer_->Running() || warning_open_;
  status.action = plan_.action;
  if (trigger_) {
    status.target = trigger_->Moment();
    status.target_utc_offset_minutes = trigger_->MomentUtcOffsetMinutes();
  }
  const DateTime now = services_.clock.Now();
  if (status.armed && status.target && now < *status.target)
    status.seconds_left = WholeSecondsBetween(now, *status.target);
  status.warn = plan_.warn;
  // The repeat box may be ticked while a condition plan waits; it is carried
  // out once all the same.
  status.repeat_daily = plan_.repeat && plan_.timing != Timing::kCondition;
  status.days = plan_.days;
  if (status.armed && trigger_) status.conditions = trigger_->Progress();
  return status;
}

}  // namespace kestrune
