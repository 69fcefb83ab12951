#include "core/program/program_commands.h"

#include "core/commands/serve.h"
#include "core/commands/status_text.h"
#include "core/program/main_form.h"
#include "core/schedule/action_table.h"

namespace kestrune {
namespace {

constexpr const char* kNothingToPostpone = "nothing is armed to postpone";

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
    : form_(form), utc_offset_(utc_offset) {
  form_.schedule.AddListener(*this);
}

ProgramCommands::~ProgramCommands() {
  form_.schedule.RemoveListener(*this);
}

CommandReply ProgramCommands::Carry(const Request& request) {
  return Serve(request, *this, form_.GetClock());
}

CommandReply ProgramCommands::Run(const std::function<bool()>& command,
                                  const std::string& refusal) {
  CommandDialogs::Collecting collecting(form_.Boxes());
  bool done = false;
  form_.Dispatch([&] { done = command(); });
  const std::string kept = JoinLines(collecting.Texts());
  if (!done) return CommandReply::Refused(kept.empty() ? refusal : kept);
  // Done, with something said on the way (a settings file that could not
  // be written): the caller hears it too.
  return CommandReply::Ok((kept.empty() ? "" : kept + "\n") + StatusSummary(Status()));
}

CommandReply ProgramCommands::Arm(const ArmOrder& order) {
  return Run(
      [this, &order] {
        MainForm& f = form_;
        if (f.schedule.Status().armed) Press(f.stop_button);
        // Repeat first: it decides whether the date picker is there to set.
        if (order.repeat) f.repeat_box.SetChecked(*order.repeat);
        if (order.moment) {
          f.date_mode_button.SetChecked(true);
          if (f.date_picker.Visible()) {
            Pick(f.date_picker, CombineDateAndTime(DatePart(*order.moment), f.date_picker.Value()));
          }
          Pick(f.time_picker, CombineDateAndTime(f.time_picker.Value(), TimePart(*order.moment)));
        } else if (order.minutes) {
          f.countdown_mode_button.SetChecked(true);
          f.minutes_edit.SetIntValue(*order.minutes);
        }
        if (order.action) {
          if (const ActionEntry* action = FindAction(*order.action))
            (f.*action->button).SetChecked(true);
        }
        if (order.warn) f.warn_box.SetChecked(*order.warn);
        Press(f.start_button);
        return f.schedule.Status().armed;
      },
      "not armed");
}

CommandReply ProgramCommands::Postpone(int minutes) {
  return Run([this, minutes] { return form_.schedule.Postpone(minutes); }, kNothingToPostpone);
}

CommandReply ProgramCommands::Stop() {
  return Run(
      [this] {
        Press(form_.stop_button);
        return !form_.schedule.Status().armed;
      },
      "still armed");
}

StatusRecord ProgramCommands::Status() {
  const ScheduleStatus s = form_.schedule.Status();
  StatusRecord record;
  record.armed = s.armed;
  record.action = ActionFromStored(static_cast<int>(s.action));
  if (s.armed) {
    record.target = s.target;
    record.utc_offset_minutes = utc_offset_.MinutesAt(s.target);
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
