#pragma once

#include <cstdint>

#include "core/base/action_kind.h"
#include "core/base/date_time.h"
#include "core/base/date_time_text.h"
#include "core/conditions/condition.h"
#include "core/schedule/next_occurrence.h"
#include "core/settings/settings_keys.h"

namespace kestrune {

// How a plan says when it is due.
enum class Timing {
  // At a moment on the wall clock: a date and time, or a time of day.
  kMoment,
  // A number of minutes after it is armed, counted in elapsed time.
  kCountdown,
  // Once everything in its conditions holds at once.
  kCondition,
};

// What the schedule carries out, when and how often, and whether it warns
// first.
struct Plan {
  ActionKind action = ActionKind::kShutDown;
  Timing timing = Timing::kMoment;
  // The date and time of a one-off moment; a daily one uses its time of day.
  DateTime moment = 0;
  std::int32_t minutes = 30;
  // What a condition plan waits for, all at once.
  Conditions conditions;
  // Armed again each day: a moment on its next day, a countdown when the
  // window is next activated.
  bool repeat = false;
  WeekdaySet days = WeekdaySet::EveryDay();
  bool warn = false;

  bool operator==(const Plan&) const = default;
};

// The plan the stored options describe. The date of a daily moment is not
// read: the next occurrence decides it. Raises ConversionError for a date or
// time text the locale no longer reads.
Plan PlanFromSettings(const StoredSettings& settings, const DateTimeText& texts);

}  // namespace kestrune
