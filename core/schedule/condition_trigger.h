#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "core/schedule/trigger.h"

namespace kestrune {

// Due once everything a plan waits for holds at once, a moment nobody knows
// beforehand. From then on it goes as a moment reached: the warning's count
// of thirty seconds, or the action at once; three seconds after it with
// nothing done the plan ends, and is never armed again by itself. A postpone
// lets the conditions be watched on, and counts them again once its minutes
// are over.
//
// The sources are read at each reading of the clock the tick is told of.
// Their time is the readings' moment in UTC, which summer time and a change
// of zone leave alone.
class ConditionTrigger : public Trigger {
 public:
  ConditionTrigger(std::unique_ptr<ConditionPlanWatch> watch, const ClockReading& armed_at);

  std::optional<DateTime> Moment() const override { return std::nullopt; }
  DateTime TickAnchor() const override { return armed_at_; }
  bool FollowClock(const ClockReading& reading, const TimeZone& zone) override;
  bool Missed(DateTime now) const override;
  std::string Line(DateTime now, const std::string& action_name,
                   const UserTexts& texts) const override;
  std::optional<std::int64_t> WarningCount(DateTime now) const override;
  bool Due(DateTime tick_now, DateTime now) const override;
  bool Postpone(std::int32_t minutes, DateTime now) override;
  std::vector<ConditionProgress> Progress() const override { return watch_->Progress(); }

  // The moment of `reading` on a clock that does not jump with summer time.
  static std::chrono::milliseconds SteadyMoment(const ClockReading& reading);

 private:
  std::unique_ptr<ConditionPlanWatch> watch_;
  DateTime armed_at_;
  std::chrono::milliseconds last_read_{};
  // When all held at once, on the wall clock.
  std::optional<DateTime> met_at_;
  std::optional<std::int32_t> postpone_asked_;
  std::optional<std::chrono::milliseconds> postponed_until_;
};

}  // namespace kestrune
