#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/date_time.h"
#include "core/base/time_zone.h"
#include "core/base/user_texts.h"
#include "core/conditions/condition_watch.h"

namespace kestrune {

// Says when an armed plan is due. The schedule asks it at every tick, in this
// order: whether the clock moved it, whether it was missed, the line to show,
// whether the warning's count begins, whether the action is due.
class Trigger {
 public:
  virtual ~Trigger() = default;

  // The wall-clock moment the plan is due at, when it is known.
  virtual std::optional<DateTime> Moment() const = 0;
  // Where the ticks fall: on the whole seconds of this moment.
  virtual DateTime TickAnchor() const = 0;
  // Told each reading of the clock before the tick decides: a change of the
  // zone's offset (summer time, another zone) may move the moment. True when
  // it moved.
  virtual bool FollowClock(const ClockReading& reading, const TimeZone& zone) = 0;
  // Due too long ago to be carried out: the schedule stops.
  virtual bool Missed(DateTime now) const = 0;
  // The line under the options and in the tray hint.
  virtual std::string Line(DateTime now, const std::string& action_name,
                           const UserTexts& texts) const = 0;
  // With the warning on: the seconds its count starts from, once it is to
  // open.
  virtual std::optional<std::int64_t> WarningCount(DateTime now) const = 0;
  // The action is due at the tick of `tick_now`; `now` is the clock read again.
  virtual bool Due(DateTime tick_now, DateTime now) const = 0;
  // Moves the moment `minutes` later, counted from now once it has come;
  // false, and nothing moves, when the new moment lies past the last day the
  // date texts hold.
  virtual bool Postpone(std::int32_t minutes, DateTime now) = 0;
  // What a plan that waits for conditions has seen of them; empty for others.
  virtual std::vector<ConditionProgress> Progress() const { return {}; }
  // The offset from UTC the moment is counted in, where it is not the zone's
  // offset at that wall-clock time: a countdown keeps the offset it was armed
  // in until the clock's offset changes, so a moment past a change of summer
  // time reads right only with it.
  virtual std::optional<int> MomentUtcOffsetMinutes() const { return std::nullopt; }
};

// The last moment the date texts can hold: 9999-12-31 23:59:59.999.
DateTime LastHeldMoment();

}  // namespace kestrune
