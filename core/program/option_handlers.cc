/*
 * Carries the window's option controls into the stored settings, and stored settings back onto the
 * controls. A handler reads its control and hands the value to Set, which ignores it during a
 * load, so the controls a load fills do not write themselves back. The Show functions change only
 * what is visible, enabled, ticked or filled in, and they read the controls or settings as they
 * stand, so they run after the change they reflect. Enabling an editor goes through
 * EnableUnlessLocked, which respects the locks ShowPolicy records.
 */
#include <initializer_list>
#include <optional>
#include <string>

#include "core/conditions/condition_kinds.h"
#include "core/program/file_picker.h"
#include "core/program/main_form.h"

namespace kestrune {

// Going from a countdown to conditions leaves the stored date mode false and turns only the
// condition mode on; picking a moment afterwards stores date mode true, then condition mode false.
void MainForm::OnTimingModeClick() {
  const bool moment = date_mode_button.Checked();
  const bool conditions = condition_mode_button.Checked();
  date_label.SetVisible(moment && !settings.repeat_daily);
  date_picker.SetVisible(moment && !settings.repeat_daily);
  time_label.SetVisible(moment);
  time_picker.SetVisible(moment);
  minutes_edit.SetVisible(countdown_mode_button.Checked());
  minutes_label.SetVisible(countdown_mode_button.Checked());
  ShowDayToggles();
  for (Control* control : ConditionRow()) control->SetVisible(conditions);
  // The conditions stand above the other two choices: while they are chosen,
  // the file keeps which of those was chosen before, and a file that never
  // had them is not written their key until they are.
  if (!conditions) Set(SettingKey::kDateMode, moment);
  if (conditions != settings.condition_mode) Set(SettingKey::kConditionMode, conditions);
}

void MainForm::OnRepeatClick() {
  // Stored also while loading, and then not saved: the date picker's
  // visibility, which decides the load's time repair, follows it.
  settings.repeat_daily = repeat_box.Checked();
  // The box can turn while another timing is chosen, as when ChangePlan sets the repeat before the
  // mode; the date must stay hidden then.
  if (date_mode_button.Checked()) {
    date_label.SetVisible(!settings.repeat_daily);
    date_picker.SetVisible(!settings.repeat_daily);
  } else {
    date_label.SetVisible(false);
    date_picker.SetVisible(false);
  }
  ShowDayToggles();
  Set(SettingKey::kRepeatDaily, settings.repeat_daily);
}

// Depends on both the timing button and the stored repeat, so the handlers of both call it,
// OnRepeatClick only after it has updated the field.
void MainForm::ShowDayToggles() {
  const bool shown = date_mode_button.Checked() && settings.repeat_daily;
  for (ToggleButton& toggle : day_toggles) toggle.SetVisible(shown);
}

// Storing each turn would save sets nobody chose: going from Monday to Tuesday passes through both
// days or neither.
void MainForm::SetDays(WeekdaySet days) {
  ShowDays(days);
  Set(SettingKey::kDays, days.Bits());
}

void MainForm::ShowDays(WeekdaySet days) {
  showing_days_ = true;
  for (std::chrono::weekday day : DaysInWeekOrder()) DayToggle(day).SetChecked(days.Has(day));
  showing_days_ = false;
}

WeekdaySet MainForm::DaysOnToggles() const {
  WeekdaySet days = WeekdaySet::None();
  for (std::chrono::weekday day : DaysInWeekOrder()) {
    if (DayToggle(day).Checked()) days = days.With(day);
  }
  return days;
}

void MainForm::OnDayToggle() {
  // The program's own turns are stored once, by whoever made them.
  if (showing_days_) return;
  Set(SettingKey::kDays, DaysOnToggles().Bits());
}

void MainForm::OnWarnClick() {
  Set(SettingKey::kWarn, warn_box.Checked());
}

void MainForm::OnDateChange() {
  Set(SettingKey::kDate, texts_.DateToText(date_picker.Value()));
}

// LockedBy compares a requested moment with this stored text through the same TimeToText, so the
// two must keep one format.
void MainForm::OnTimeChange() {
  Set(SettingKey::kTime, texts_.TimeToText(time_picker.Value()));
}

void MainForm::OnMinutesChange() {
  Set(SettingKey::kMinutes, minutes_edit.IntValue());
}

// The command row follows its radio button, not `kind`: ChangePlan also comes here for a kind that
// has no button.
void MainForm::OnActionPicked(ActionKind kind) {
  ShowCommandRow();
  Set(SettingKey::kAction, kind);
}

void MainForm::ShowCommandRow() {
  const bool command = run_command_button.Checked();
  for (Control* control :
       std::initializer_list<Control*>{&command_label, &command_edit, &command_browse_button,
                                       &command_args_label, &command_args_edit})
    EnableUnlessLocked(*control, command);
}

void MainForm::EnableUnlessLocked(Control& control, bool enabled) {
  // The administrator's lock outlasts what the user picks around it.
  control.SetEnabled(enabled && locked_by_policy_.count(&control) == 0);
}

CheckBox& MainForm::ConditionBox(ConditionKind kind) {
  // No default: a kind without its box draws -Wswitch.
  switch (kind) {
    case ConditionKind::kProgramEnds:
      return wait_program_box;
    case ConditionKind::kUserAway:
      return wait_away_box;
    case ConditionKind::kQuiet:
      return wait_quiet_box;
    case ConditionKind::kPlaybackEnded:
      break;
  }
  // Outside the switch so that every path returns a box.
  return wait_playback_box;
}

void MainForm::ShowConditions() {
  for (const ConditionKindEntry& entry : kConditionKinds) {
    // A tick may run OnConditionBoxClick before the later boxes are set; during a load Set drops
    // that half-shown choice.
    ConditionBox(entry.kind).SetChecked((settings.wait_for & entry.stored_bit) != 0);
  }
  program_edit.SetText(settings.program);
  away_minutes_edit.SetIntValue(settings.away_minutes);
  quiet_minutes_edit.SetIntValue(settings.quiet_minutes);
  quiet_cpu_edit.SetIntValue(settings.quiet_cpu);
  quiet_network_edit.SetIntValue(settings.quiet_network);
  ShowConditionEditors();
}

void MainForm::ShowConditionEditors() {
  EnableUnlessLocked(program_edit, wait_program_box.Checked());
  for (Control* control : std::initializer_list<Control*>{&away_minutes_edit, &away_minutes_label})
    EnableUnlessLocked(*control, wait_away_box.Checked());
  for (Control* control :
       std::initializer_list<Control*>{&quiet_minutes_edit, &quiet_minutes_label, &quiet_cpu_label,
                                       &quiet_cpu_edit, &quiet_cpu_unit_label, &quiet_network_label,
                                       &quiet_network_edit, &quiet_network_unit_label})
    EnableUnlessLocked(*control, wait_quiet_box.Checked());
}

void MainForm::OnConditionBoxClick() {
  ShowConditionEditors();
  // Bits of kinds this build does not know stay as the file has them.
  std::int32_t wait_for = settings.wait_for;
  // With known bits 1 and 2, a stored 9 whose first box is cleared and second ticked becomes 10:
  // the unknown 8 survives.
  for (const ConditionKindEntry& entry : kConditionKinds) {
    wait_for &= ~entry.stored_bit;
    if (ConditionBox(entry.kind).Checked()) wait_for |= entry.stored_bit;
  }
  if (wait_for != settings.wait_for) Set(SettingKey::kWaitFor, wait_for);
}

void MainForm::ShowPlaybackAvailability() {
  const bool can_tell = services_.conditions && services_.conditions->playback.CanTell();
  // Returns without enabling the box, which would undo a policy lock.
  if (can_tell) return;
  wait_playback_box.SetEnabled(false);
  wait_playback_box.SetHint(user_texts_[Text::kNoPlaybackState]);
}

void MainForm::OnCommandChange() {
  Set(SettingKey::kCommand, command_edit.Text());
}

void MainForm::OnCommandArgsChange() {
  Set(SettingKey::kCommandArgs, command_args_edit.Text());
}

void MainForm::OnBrowseCommand() {
  if (services_.file_picker == nullptr) return;
  const std::optional<std::string> chosen = services_.file_picker->PickProgram(
      user_texts_[Text::kCommandBrowseName], command_edit.Text());
  // No choice made: the typed command and its setting stay.
  if (!chosen) return;
  command_edit.SetText(*chosen);
  Set(SettingKey::kCommand, *chosen);
}

}  // namespace kestrune
