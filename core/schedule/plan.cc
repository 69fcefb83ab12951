#include "core/schedule/plan.h"

#include "core/conditions/condition_kinds.h"
#include "core/conditions/program_condition.h"

namespace kestrune {
namespace {

std::optional<double> Limit(std::int32_t stored) {
  if (stored <= 0) return std::nullopt;
  return stored;
}

Conditions ConditionsFromSettings(const StoredSettings& settings) {
  Conditions conditions;
  for (const ConditionKindEntry& entry : kConditionKinds) {
    if ((settings.wait_for & entry.stored_bit) == 0) continue;
    Condition condition;
    condition.kind = entry.kind;
    switch (entry.kind) {
      case ConditionKind::kProgramEnds:
        condition = ProgramEndsCondition(settings.program);
        break;
      case ConditionKind::kUserAway:
        condition.minutes = settings.away_minutes;
        break;
      case ConditionKind::kQuiet:
        condition.minutes = settings.quiet_minutes;
        condition.cpu_percent = Limit(settings.quiet_cpu);
        condition.network_kilobytes_per_second = Limit(settings.quiet_network);
        condition.disk_megabytes_per_second = Limit(settings.quiet_disk);
        break;
      case ConditionKind::kPlaybackEnded:
        break;
    }
    conditions.push_back(std::move(condition));
  }
  return conditions;
}

}  // namespace

Plan PlanFromSettings(const StoredSettings& settings, const DateTimeText& texts) {
  Plan plan;
  plan.action = settings.action;
  plan.timing = settings.condition_mode ? Timing::kCondition
                : settings.date_mode    ? Timing::kMoment
                                        : Timing::kCountdown;
  plan.minutes = settings.minutes;
  // A condition plan ends once carried out; its repeat box only arms it at a
  // start from the logon list.
  plan.repeat = settings.repeat_daily && !settings.condition_mode;
  plan.days = WeekdaySet::FromBits(settings.days);
  plan.warn = settings.warn;
  if (plan.timing == Timing::kMoment) {
    const DateTime time = texts.TextToTime(settings.time_text);
    plan.moment =
        plan.repeat ? time : CombineDateAndTime(texts.TextToDate(settings.date_text), time);
  }
  if (plan.timing == Timing::kCondition) plan.conditions = ConditionsFromSettings(settings);
  return plan;
}

}  // namespace kestrune
