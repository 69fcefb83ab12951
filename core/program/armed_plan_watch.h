#pragma once

#include <optional>
#include <string>

#include "core/alerts/alert_settings.h"
#include "core/alerts/notifier.h"
#include "core/base/outcome_log.h"
#include "core/power/keep_awake.h"
#include "core/power/power_requests.h"
#include "core/schedule/schedule.h"

namespace kestrune {

// Follows the armed plan: holds the computer awake from its arming until its
// own request, and writes each turn of the plan to the outcome log. It is the
// power requests the schedule makes, so that the hold is let go before the
// request reaches the system: a suspend or hibernate of its own must not wait
// behind its own lock.
class ArmedPlanWatch : public PowerRequests, public ScheduleListener {
 public:
  // `power` makes the requests; all three must outlive the watch.
  ArmedPlanWatch(PowerRequests& power, KeepAwake& keep_awake, OutcomeLog& log);
  ArmedPlanWatch(const ArmedPlanWatch&) = delete;
  ArmedPlanWatch& operator=(const ArmedPlanWatch&) = delete;
  ~ArmedPlanWatch() override;

  // Starts following `schedule`; a plan armed already counts at once.
  // `settings` is read at each arming, so a reload counts from the next one.
  void Follow(Schedule& schedule, const AlertSettings& settings, Clock& clock);

  RequestResult Request(ActionKind kind) override;
  void DisplayLowPower() override { power_.DisplayLowPower(); }
  ScreenOffAvailability DisplayLowPowerAvailability() override {
    return power_.DisplayLowPowerAvailability();
  }

  void ScheduleChanged() override;
  void ScheduleTicked(DateTime) override {}

  // The session is ending by the user's or the system's choice.
  void SessionEnding();

  // "Kestrune: 关机 at 23:30", the date added when the moment is not today.
  static std::string Reason(const std::string& action_name, DateTime target, DateTime now);

 private:
  void Hold(const ScheduleStatus& status);
  void Release();
  std::string Describe(const ScheduleStatus& status) const;

  PowerRequests& power_;
  KeepAwake& keep_awake_;
  OutcomeLog& log_;
  Schedule* schedule_ = nullptr;
  const AlertSettings* settings_ = nullptr;
  Clock* clock_ = nullptr;
  Subscription schedule_changes_;
  // What the watch last saw: the plan armed and its target, whether its
  // request has gone out.
  bool armed_ = false;
  std::optional<DateTime> target_;
  bool requested_ = false;
  bool held_ = false;
};

// A request the system refused, told where the user sees it and logged.
class RefusalReport {
 public:
  RefusalReport(Notifier& notifier, OutcomeLog& log, const UserTexts& texts)
      : notifier_(notifier), log_(log), texts_(texts) {}
  // `action` names the action, `reason` is the system's own error text.
  void Refused(const std::string& action, const std::string& reason);

 private:
  Notifier& notifier_;
  OutcomeLog& log_;
  UserTexts texts_;
};

}  // namespace kestrune
