#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "core/schedule/next_occurrence.h"
#include "core/schedule/trigger.h"

namespace kestrune {

// A tick that finds the moment more than this many whole seconds behind, with
// nothing done, stops the plan.
inline constexpr std::int64_t kLateStopSeconds = 3;
// The warning's count begins this many whole seconds before the moment, and
// a tick up to that long after it still opens the count.
inline constexpr std::int64_t kWarningLeadSeconds = 30;
// The action is carried out at a tick fewer than this many whole seconds
// after the moment.
inline constexpr std::int64_t kFiringWindowSeconds = 5;

// Due at one moment. Thirty seconds before it the warning's count begins; it
// is carried out at the first tick in the five seconds from it; a tick more
// than three seconds after it with nothing done stops the plan.
//
// A countdown is elapsed time: when the zone's offset changes (summer time,
// another zone), its wall-clock moment moves with it. A moment of the wall
// clock stays where it is through summer time; when the zone itself is
// changed, a daily one is looked for again on the new zone's clock.
class MomentTrigger : public Trigger {
 public:
  enum class Kind { kCountdown, kWallClock, kDailyWallClock };

  // `reading` is the clock when the plan was armed; `time_of_day` and `days`
  // count for a daily moment only.
  MomentTrigger(Kind kind, DateTime moment, const ClockReading& reading,
                std::chrono::milliseconds time_of_day = {},
                WeekdaySet days = WeekdaySet::EveryDay());

  std::optional<DateTime> Moment() const override { return moment_; }
  DateTime TickAnchor() const override { return moment_; }
  bool FollowClock(const ClockReading& reading, const TimeZone& zone) override;
  bool Missed(DateTime now) const override;
  std::string Line(DateTime now, const std::string& action_name,
                   const UserTexts& texts) const override;
  std::optional<std::int64_t> WarningCount(DateTime now) const override;
  bool Due(DateTime tick_now, DateTime now) const override;
  bool Postpone(std::int32_t minutes, DateTime now) override;
  std::optional<int> MomentUtcOffsetMinutes() const override;

 private:
  Kind kind_;
  DateTime moment_;
  std::chrono::milliseconds time_of_day_;
  WeekdaySet days_;
  // The last reading's offset and UTC moment, to tell summer time (the zone
  // gives that moment the same offset still) from another zone.
  int offset_minutes_;
  UtcMoment read_at_;
};

}  // namespace kestrune
