#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/alerts/notifier.h"
#include "core/base/date_time.h"
#include "core/base/locale_formats.h"
#include "core/base/outcome_log.h"
#include "core/base/subscription.h"
#include "core/base/user_texts.h"
#include "core/power/system_sleep.h"
#include "core/schedule/schedule.h"

namespace kestrune {

// Tells the user of a moment that passed while the computer slept, instead of
// letting the late stop end the plan without a word: a notice and a line in
// the outcome log; a daily plan is armed again for its next day, a one-off
// ends. A plan that made its own request (its own suspend, from which the
// computer is back) was carried out, not missed.
class MissedTargets : public SleepListener, public ScheduleListener {
 public:
  struct Services {
    Schedule& schedule;
    Clock& clock;
    const LocaleFormats& locale;
    const UserTexts& texts;
    Notifier& notifier;
    OutcomeLog& log;
    // Arms the daily plan again, as the window's activation does.
    std::function<void()> rearm_daily;
  };
  explicit MissedTargets(Services services);
  MissedTargets(const MissedTargets&) = delete;
  MissedTargets& operator=(const MissedTargets&) = delete;

  void GoingToSleep() override;
  void Resumed() override;

  void ScheduleChanged() override;
  void ScheduleTicked(DateTime) override {}

 private:
  struct ArmedPlan {
    DateTime target;
    std::string action_name;
    bool daily;
    bool warn;
  };
  // The plan armed now, as long as its own request has not been made.
  std::optional<ArmedPlan> UnrequestedPlan() const;
  // Too late for the first tick after the sleep to carry it out, which it
  // still does a few seconds after the moment, and with the warning for as
  // long as the count lasts.
  static bool BeyondReach(const ArmedPlan& plan, DateTime now);
  void Missed(const ArmedPlan& plan, bool still_armed, DateTime now);

  Services services_;
  Subscription schedule_changes_;
  // What was armed when the schedule last changed.
  std::optional<ArmedPlan> armed_;
  // A plan the late stop ended before the word of the resume came (the
  // first tick after a sleep may come first), and when it ended.
  std::optional<ArmedPlan> late_stopped_;
  DateTime late_stopped_at_ = 0;
  // When the system last said it goes to sleep, until its resume.
  std::optional<DateTime> asleep_since_;
};

}  // namespace kestrune
