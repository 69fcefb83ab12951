/*
 * Sits between the schedule and the system's power requests, keeping the computer awake for an
 * armed plan and logging what becomes of it. Each schedule change is compared with the armed flag,
 * target and request flag remembered from before, and the difference picks the log line and takes
 * or drops the hold. A request passes through here on its way to the system, which drops the hold
 * and marks the plan as requested.
 */
#include "core/program/armed_plan_watch.h"

#include <cmath>
#include <cstdio>

#include "core/base/action_table.h"
#include "core/base/date_time.h"
#include "core/commands/status_text.h"

namespace kestrune {
namespace {

// A daily plan's next occurrence, as against a postpone after the request.
bool WholeDaysLater(DateTime before, DateTime after) {
  // DateTime counts in days, so 23:30 to 23:30 the next day gives 1.0 and passes, while a
  // ten-minute postpone gives about 0.007 and fails the first test. The millisecond of slack
  // absorbs floating-point rounding.
  const double days = after - before;
  return days > 0.5 && std::fabs(days - std::round(days)) * kMillisecondsPerDay < 1.0;
}

}  // namespace

ArmedPlanWatch::ArmedPlanWatch(PowerRequests& power, KeepAwake& keep_awake, OutcomeLog& log)
    : power_(power), keep_awake_(keep_awake), log_(log) {}

ArmedPlanWatch::~ArmedPlanWatch() {
  Release();
}

void ArmedPlanWatch::Follow(Schedule& schedule, const AlertSettings& settings, Clock& clock) {
  schedule_ = &schedule;
  settings_ = &settings;
  clock_ = &clock;
  schedule_changes_ = schedule.AddListener(*this);
  // Called by hand to pick up a plan armed already; it reads the three pointers, so they are set
  // first.
  ScheduleChanged();
}

std::string ArmedPlanWatch::Reason(const std::string& action_name, DateTime target, DateTime now) {
  const CivilTime time = DecodeTime(target);
  char clock_text[16];
  if (time.second != 0) {
    std::snprintf(clock_text, sizeof clock_text, "%02d:%02d:%02d", time.hour, time.minute,
                  time.second);
  } else {
    std::snprintf(clock_text, sizeof clock_text, "%02d:%02d", time.hour, time.minute);
  }
  std::string reason = "Kestrune: " + action_name + " at ";
  if (DatePart(target) != DatePart(now)) reason += OutcomeMoment(target).substr(0, 10) + " ";
  return reason + clock_text;
}

std::string ArmedPlanWatch::Describe(const ScheduleStatus& status) const {
  std::string text = schedule_->ActionName();
  if (status.target) text += " at " + OutcomeMoment(*status.target);
  if (!status.conditions.empty()) text += " when " + AwaitedText(status.conditions);
  if (status.repeat_daily) text += ", daily";
  if (status.warn) text += ", with the warning";
  return text;
}

void ArmedPlanWatch::Hold(const ScheduleStatus& status) {
  if (!settings_->keep_awake) return;
  keep_awake_.Hold(status.target ? Reason(schedule_->ActionName(), *status.target, clock_->Now())
                                 : "Kestrune: " + schedule_->ActionName());
  held_ = true;
}

void ArmedPlanWatch::Release() {
  // A request, a stop and the destructor can all come here for one hold; the flag lets only the
  // first through.
  if (!held_) return;
  held_ = false;
  keep_awake_.Release();
}

void ArmedPlanWatch::ScheduleChanged() {
  const ScheduleStatus status = schedule_->Status();
  if (!status.armed) {
    if (!armed_) return;
    armed_ = false;
    Release();
    // The order of the tests matters: a plan whose request went out also has its target behind it,
    // so requested_ comes before the missed moment. With a target of 23:30 and no request, a stop
    // at 23:31 logs as missed, one at 23:29 as stopped.
    if (schedule_->WarningCancelled()) {
      log_.Write("cancelled in the warning window");
    } else if (requested_) {
      log_.Write("ended after its request");
    } else if (target_ && clock_->Now() > *target_) {
      log_.Write("missed: the moment " + OutcomeMoment(*target_) + " passed without a request");
    } else {
      log_.Write("stopped");
    }
    return;
  }
  if (armed_ && status.target == target_) return;  // the request of this plan
  if (!armed_) {
    log_.Write("armed: " + Describe(status));
  } else if (requested_ && target_ && status.target && WholeDaysLater(*target_, *status.target)) {
    log_.Write("re-armed: " + Describe(status));
  } else {
    log_.Write("postponed: " + Describe(status));
  }
  armed_ = true;
  target_ = status.target;
  // A new target starts without a request, so moving it again before its request logs as a
  // postpone, not as a re-arming.
  requested_ = false;
  Hold(status);
}

RequestResult ArmedPlanWatch::Request(ActionKind kind) {
  // The program's own suspend or shutdown must not wait behind its own lock.
  Release();
  // ScheduleChanged needs this to tell a daily re-arming from a postpone, and a finished plan from
  // a missed one.
  if (armed_) requested_ = true;
  const ActionEntry* action = FindAction(kind);
  log_.Write(std::string("request: ") + (action ? std::string(action->command_name) : "none"));
  return power_.Request(kind);
}

// Logs only for a plan still waiting; once its request has gone out, the ending may be that
// request's own doing.
void ArmedPlanWatch::SessionEnding() {
  // The plan stays as it is: another program may yet refuse the end, and a
  // session that does end takes the process and its locks with it.
  if (!armed_ || requested_) return;
  log_.Write("the session is ending before the moment" +
             (target_ ? " " + OutcomeMoment(*target_) : std::string()));
}

void RefusalReport::Refused(const std::string& action, const std::string& reason) {
  log_.Write("refused: " + action + ": " + reason);
  notifier_.Show({FillIn(texts_[Text::kRequestRefusedSummary], {action}),
                  FillIn(texts_[Text::kRequestRefusedBody], {reason}),
                  /*postpone_label=*/"", /*cancel_label=*/"", texts_[Text::kNoticeShow]});
}

}  // namespace kestrune
