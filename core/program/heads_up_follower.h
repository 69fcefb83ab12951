#pragma once

#include <functional>
#include <string>

#include "core/alerts/alert_settings.h"
#include "core/alerts/heads_up_notices.h"
#include "core/schedule/schedule.h"

namespace kestrune {

// Keeps the heads-up notice in step with the schedule: every arming,
// postpone and daily re-arm names the target the notice is for, every stop
// withdraws it, and the schedule's ticks bring its moment.
class HeadsUpFollower : public ScheduleListener {
 public:
  // `settings` is read at each arming, so a reload counts from the next one;
  // `program` names the run-a-command action's program, asked then too.
  HeadsUpFollower(Schedule& schedule, const AlertSettings& settings, Clock& clock,
                  Notifier& notifier, const LocaleFormats& locale, const UserTexts& texts,
                  std::function<std::string()> program);
  HeadsUpFollower(const HeadsUpFollower&) = delete;
  HeadsUpFollower& operator=(const HeadsUpFollower&) = delete;

  void ScheduleChanged() override;
  void ScheduleTicked(DateTime now) override;
  // The user closed the notice without an action.
  void Dismissed() { notices_.Dismissed(); }

 private:
  Schedule& schedule_;
  const AlertSettings& settings_;
  Clock& clock_;
  UserTexts texts_;
  std::function<std::string()> program_;
  HeadsUpNotices notices_;
  Subscription schedule_changes_;
};

}  // namespace kestrune
