#pragma once

#include "core/alerts/alert_settings.h"
#include "core/alerts/heads_up_notices.h"
#include "core/schedule/schedule.h"

namespace kestrune {

// Keeps the heads-up notice in step with the schedule: every arming,
// postpone and daily re-arm names the target the notice is for, every stop
// withdraws it, and the schedule's ticks bring its moment.
class HeadsUpFollower : public ScheduleListener {
 public:
  // `settings` is read at each arming, so a reload counts from the next one.
  HeadsUpFollower(Schedule& schedule, const AlertSettings& settings, Clock& clock,
                  Notifier& notifier, const LocaleFormats& locale, const UserTexts& texts);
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
  HeadsUpNotices notices_;
  Subscription schedule_changes_;
};

}  // namespace kestrune
