/*
 * Turns requests from outside the window into events on the main form, then answers from the state
 * they leave behind. Carry passes a request and the form's clock to Serve with this object as the
 * target. Arm, Postpone and Stop check the policy or the outcome themselves, and share Run, which
 * dispatches the events, collects the box texts and builds the reply. Status reads the schedule
 * and policy afresh at each call, and its summary also ends every successful reply from Run.
 */
#include "core/program/program_commands.h"

#include <vector>

#include "core/base/action_table.h"
#include "core/commands/serve.h"
#include "core/commands/status_text.h"
#include "core/program/main_form.h"

namespace kestrune {
namespace {

constexpr const char* kNothingToPostpone = "nothing is armed to postpone";
constexpr const char* kBeyondLastDay = "the postponed moment would lie after 9999-12-31 23:59:59";
constexpr const char* kStopNotAllowed =
    "the administrator's policy does not let the plan be stopped";
constexpr const char* kNoPostponeLeft =
    "the administrator's policy allows no more postpones of this occurrence";
constexpr const char* kAdministratorsPlan =
    "the administrator's policy sets the plan; another cannot be armed";

// Puts a line break between texts, none at the end: "a" and "b" give "a\nb". Leading empty texts
// add no blank line, since the joined string is still empty.
std::string JoinLines(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "" : "\n") + text;
  return joined;
}

}  // namespace

// The subscription is the last member, so both references are bound before the schedule can call
// this listener.
ProgramCommands::ProgramCommands(MainForm& form, const UtcOffset& utc_offset)
    : form_(form),
      utc_offset_(utc_offset),
      schedule_changes_(form_.GetSchedule().AddListener(*this)) {}

CommandReply ProgramCommands::Carry(const Request& request) {
  return Serve(request, *this, form_.GetClock());
}

// The events are dispatched one by one, and a box shown by one does not keep the next from
// running. Success is therefore judged only by `done`, asked after the last event.
CommandReply ProgramCommands::Run(const std::vector<std::function<void()>>& events,
                                  const std::function<bool()>& done, const std::string& refusal) {
  // Must stand before the first dispatch, so that the boxes of every event are collected.
  CommandDialogs::Collecting collecting(form_.Boxes());
  for (const std::function<void()>& event : events) form_.Dispatch(event);
  const std::string kept = JoinLines(collecting.Texts());
  if (!done()) return CommandReply::Refused(kept.empty() ? refusal : kept);
  // Done, with something said on the way (a settings file that could not
  // be written): the caller hears it too.
  return CommandReply::Ok((kept.empty() ? "" : kept + "\n") + StatusSummary(Status()));
}

CommandReply ProgramCommands::Arm(const ArmOrder& order) {
  MainForm& f = form_;
  if (order.conditions) {
    // The action and the warning are stored as the window stores them; the
    // plan itself is armed as given.
    const PlanChange change{{}, {}, order.action, order.warn, {}, {}};
    const Conditions& conditions = *order.conditions;
    return Run(
        {[&f] {
           if (f.GetSchedule().Status().armed) f.StopSchedule();
         },
         [&f, &change] { f.ChangePlan(change); },
         [&f, &conditions] { f.StartPlan(f.ConditionPlan(conditions)); }},
        [&f] { return f.GetSchedule().Status().armed; }, "not armed");
  }
  const PlanChange change{order.moment, order.minutes, order.action,
                          order.warn,   order.repeat,  order.days};
  const Policy& policy = f.GetPolicy();
  // These refusals come before Run, so a refused command leaves a schedule that is already armed
  // as it was.
  if (policy.Plan()) return CommandReply::Refused(kAdministratorsPlan);
  if (const std::optional<std::string> key = f.LockedBy(change)) {
    return CommandReply::Refused("the administrator's policy sets " + *key);
  }
  // Arming anew would have to stop the present schedule first, so this refuses only while armed;
  // an idle program can still be armed.
  if (!policy.Limits().allow_stop && f.GetSchedule().Status().armed) {
    return CommandReply::Refused(kStopNotAllowed);
  }
  // As for a user: Stop first while armed (the options are locked), then the
  // options, then Start.
  return Run(
      {[&f] {
         if (f.GetSchedule().Status().armed) f.StopSchedule();
       },
       [&f, &change] { f.ChangePlan(change); }, [&f] { f.StartSchedule(); }},
      [&f] { return f.GetSchedule().Status().armed; }, "not armed");
}

CommandReply ProgramCommands::Postpone(int minutes) {
  // Stays at this value if the event ends without a result, so `done` then says no.
  PostponeResult result = PostponeResult::kNotArmed;
  const CommandReply reply = Run(
      {[this, minutes, &result] { result = form_.GetSchedule().Postpone(minutes); }},
      [&result] { return result == PostponeResult::kMoved; }, kNothingToPostpone);
  // These specific reasons replace the reply from Run, which would otherwise say that nothing is
  // armed.
  if (result == PostponeResult::kBeyondLastDay) return CommandReply::Refused(kBeyondLastDay);
  if (result == PostponeResult::kNoPostponeLeft) return CommandReply::Refused(kNoPostponeLeft);
  if (result == PostponeResult::kTooLong) {
    return CommandReply::Refused(
        "the administrator's policy allows postpones of at most " +
        std::to_string(form_.GetSchedule().Limits().max_postpone_minutes.value_or(0)) + " minutes");
  }
  return reply;
}

CommandReply ProgramCommands::Stop() {
  // With nothing armed the stop goes through and succeeds, as the schedule is already idle.
  if (!form_.GetPolicy().Limits().allow_stop && form_.GetSchedule().Status().armed) {
    return CommandReply::Refused(kStopNotAllowed);
  }
  // The administrator's plan is not ended by a stop: it skips to its next
  // occurrence, and that is the stop done.
  const std::optional<DateTime> stopped = form_.GetSchedule().Status().target;
  return Run(
      {[this] { form_.StopSchedule(); }},
      [this, stopped] {
        // Under the administrator's plan a changed target counts as stopped: from today 22:00 to
        // tomorrow 22:00 is done, while an unchanged target is refused as still armed.
        const ScheduleStatus now = form_.GetSchedule().Status();
        return !now.armed || (form_.GetPolicy().Plan() && now.target != stopped);
      },
      "still armed");
}

StatusRecord ProgramCommands::Status() {
  const ScheduleStatus s = form_.GetSchedule().Status();
  StatusRecord record;
  record.armed = s.armed;
  record.action = ActionFromStored(static_cast<int>(s.action));
  // A plan armed on conditions has no target, so the moment, offset and seconds left keep the
  // record's defaults.
  if (s.armed && s.target) {
    record.target = *s.target;
    // The offset stored with the schedule wins; otherwise it is worked out for the target moment,
    // not for now, as the two can differ across a clock change.
    record.utc_offset_minutes =
        s.target_utc_offset_minutes.value_or(utc_offset_.MinutesAt(*s.target));
    record.seconds_left = s.seconds_left;
  }
  record.warn = s.warn;
  record.repeat = s.repeat_daily;
  record.available = form_.ArmableActions();
  record.days = s.days;
  // Calling an empty std::function throws, hence the test here and in ScheduleChanged.
  if (LastOutcome) record.last_outcome = LastOutcome();
  record.conditions = s.conditions;
  const Policy& policy = form_.GetPolicy();
  for (const SettingKey key : policy.LockedKeys())
    record.policy.locked.push_back(SettingsKeyOf(key).key);
  for (const SettingKey key : policy.RecommendedKeys())
    record.policy.recommended.push_back(SettingsKeyOf(key).key);
  record.policy.allow_stop = policy.Limits().allow_stop;
  record.policy.max_postpones = policy.Limits().max_postpones;
  record.policy.max_postpone_minutes = policy.Limits().max_postpone_minutes;
  record.policy.postpones_left = form_.GetSchedule().PostponesLeft();
  record.policy.require_warning = policy.Limits().require_warning;
  record.policy.plan = policy.Plan().has_value();
  return record;
}

void ProgramCommands::ScheduleChanged() {
  if (OnStateChanged) OnStateChanged();
}

}  // namespace kestrune
