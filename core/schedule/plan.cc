#include "core/schedule/plan.h"

namespace kestrune {

Plan PlanFromSettings(const StoredSettings& settings, const DateTimeText& texts) {
  Plan plan;
  plan.action = settings.action;
  plan.timing = settings.date_mode ? Timing::kMoment : Timing::kCountdown;
  plan.minutes = settings.minutes;
  plan.repeat = settings.repeat_daily;
  plan.days = WeekdaySet::FromBits(settings.days);
  plan.warn = settings.warn;
  if (plan.timing == Timing::kMoment) {
    const DateTime time = texts.TextToTime(settings.time_text);
    plan.moment =
        plan.repeat ? time : CombineDateAndTime(texts.TextToDate(settings.date_text), time);
  }
  return plan;
}

}  // namespace kestrune
