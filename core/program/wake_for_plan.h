#pragma once

#include <optional>

#include "core/alerts/alert_settings.h"
#include "core/alerts/notifier.h"
#include "core/base/outcome_log.h"
#include "core/base/subscription.h"
#include "core/base/user_texts.h"
#include "core/power/wake_timer.h"
#include "core/schedule/schedule.h"

namespace kestrune {

// With WakeToRun on, an armed plan keeps a wake timer set shortly before its
// moment, so that a computer asleep by then (the lid closed) wakes and the
// plan is carried out; the timer goes with the plan's end or its request.
// Where the power settings allow no wake timers, the user is told once a run
// and each arming logs it.
class WakeForPlan : public ScheduleListener {
 public:
  // How long before the moment the computer wakes: time for the system to
  // come back and the program to tick; the warning's count comes on top.
  static constexpr int kLeadSeconds = 120;

  struct Services {
    Schedule& schedule;
    // Read at each change, so a reload counts from the next arming.
    const AlertSettings& settings;
    WakeTimer& timer;
    Clock& clock;
    Notifier& notifier;
    OutcomeLog& log;
    const UserTexts& texts;
  };
  explicit WakeForPlan(Services services);
  WakeForPlan(const WakeForPlan&) = delete;
  WakeForPlan& operator=(const WakeForPlan&) = delete;
  ~WakeForPlan();

  void ScheduleChanged() override;
  void ScheduleTicked(DateTime) override {}

 private:
  void Cancel();

  Services services_;
  Subscription schedule_changes_;
  // The moment the timer is set for.
  std::optional<DateTime> set_for_;
  bool told_not_allowed_ = false;
};

}  // namespace kestrune
