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

// A press of a button the user may not see (the window sits in the tray):
// its handler runs as for a click.
void Press(Button& button) {
  if (button.OnClick) button.OnClick(button);
}

// A value the user picks, with the picker's change event.
void Pick(DateTimePicker& picker, DateTime value) {
  picker.SetValue(value);
  if (picker.OnChange) picker.OnChange(picker);
}

std::string JoinLines(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "" : "\n") + text;
  return joined;
}

}  // namespace

ProgramCommands::ProgramCommands(MainForm& form, const UtcOffset& utc_offset)
    : form_(form), utc_offset_(utc_offset), schedule_changes_(form_.schedule.AddListener(*this)) {}

CommandReply ProgramCommands::Carry(const Request& request) {
  return Serve(request, *this, form_.GetClock());
}

CommandReply ProgramCommands::Run(const std::vector<std::function<void()>>& events,
                                  const std::function<bool()>& done, const std::string& refusal) {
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
  // One event per click or entry, as the user's would come: an error in one
  // (a settings file that cannot be written) leaves the next to run.
  std::vector<std::function<void()>> events;
  events.push_back([&f] {
    if (f.schedule.Status().armed) Press(f.stop_button);
  });
  // Repeat first: it decides whether the date picker is there to set.
  if (order.repeat) events.push_back([&f, &order] { f.repeat_box.SetChecked(*order.repeat); });
  if (order.moment) {
    const DateTime moment = *order.moment;
    events.push_back([&f] { f.date_mode_button.SetChecked(true); });
    events.push_back([&f, moment] {
      if (f.date_picker.Visible())
        Pick(f.date_picker, CombineDateAndTime(DatePart(moment), f.date_picker.Value()));
    });
    events.push_back([&f, moment] {
      Pick(f.time_picker, CombineDateAndTime(f.time_picker.Value(), TimePart(moment)));
    });
  } else if (order.minutes) {
    const int minutes = *order.minutes;
    events.push_back([&f] { f.countdown_mode_button.SetChecked(true); });
    events.push_back([&f, minutes] { f.minutes_edit.SetIntValue(minutes); });
  }
  if (order.action) {
    if (RadioButton* button = f.ActionButton(*order.action))
      events.push_back([button] { button->SetChecked(true); });
  }
  if (order.warn) events.push_back([&f, &order] { f.warn_box.SetChecked(*order.warn); });
  events.push_back([&f] { Press(f.start_button); });
  return Run(
      events, [&f] { return f.schedule.Status().armed; }, "not armed");
}

CommandReply ProgramCommands::Postpone(int minutes) {
  PostponeResult result = PostponeResult::kNotArmed;
  const CommandReply reply = Run(
      {[this, minutes, &result] { result = form_.schedule.Postpone(minutes); }},
      [&result] { return result == PostponeResult::kMoved; }, kNothingToPostpone);
  if (result == PostponeResult::kBeyondLastDay) return CommandReply::Refused(kBeyondLastDay);
  return reply;
}

CommandReply ProgramCommands::Stop() {
  return Run(
      {[this] { Press(form_.stop_button); }}, [this] { return !form_.schedule.Status().armed; },
      "still armed");
}

StatusRecord ProgramCommands::Status() {
  const ScheduleStatus s = form_.schedule.Status();
  StatusRecord record;
  record.armed = s.armed;
  record.action = ActionFromStored(static_cast<int>(s.action));
  if (s.armed && s.target) {
    record.target = *s.target;
    record.utc_offset_minutes = utc_offset_.MinutesAt(*s.target);
    record.seconds_left = s.seconds_left;
  }
  record.warn = s.warn;
  record.repeat = s.repeat_daily;
  return record;
}

void ProgramCommands::ScheduleChanged() {
  if (OnStateChanged) OnStateChanged();
}

}  // namespace kestrune
