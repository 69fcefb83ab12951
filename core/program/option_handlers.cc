#include <initializer_list>
#include <optional>
#include <string>

#include "core/program/file_picker.h"
#include "core/program/main_form.h"

namespace kestrune {

void MainForm::OnTimingModeClick() {
  if (date_mode_button.Checked()) {
    date_label.SetVisible(true);
    date_picker.SetVisible(true);
    if (settings.repeat_daily) {
      date_label.SetVisible(false);
      date_picker.SetVisible(false);
    }
  } else {
    date_label.SetVisible(false);
    date_picker.SetVisible(false);
  }
  time_label.SetVisible(date_mode_button.Checked());
  time_picker.SetVisible(date_mode_button.Checked());
  minutes_edit.SetVisible(countdown_mode_button.Checked());
  minutes_label.SetVisible(countdown_mode_button.Checked());
  ShowDayToggles();
  Set(SettingKey::kDateMode, date_mode_button.Checked());
}

void MainForm::OnRepeatClick() {
  // Stored also while loading, and then not saved: the date picker's
  // visibility, which decides the load's time repair, follows it.
  settings.repeat_daily = repeat_box.Checked();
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

void MainForm::ShowDayToggles() {
  const bool shown = date_mode_button.Checked() && settings.repeat_daily;
  for (ToggleButton& toggle : day_toggles) toggle.SetVisible(shown);
}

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

void MainForm::OnTimeChange() {
  Set(SettingKey::kTime, texts_.TimeToText(time_picker.Value()));
}

void MainForm::OnMinutesChange() {
  Set(SettingKey::kMinutes, minutes_edit.IntValue());
}

void MainForm::OnActionPicked(ActionKind kind) {
  ShowCommandRow();
  Set(SettingKey::kAction, kind);
}

void MainForm::ShowCommandRow() {
  const bool command = run_command_button.Checked();
  for (Control* control :
       std::initializer_list<Control*>{&command_label, &command_edit, &command_browse_button,
                                       &command_args_label, &command_args_edit})
    control->SetEnabled(command);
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
  if (!chosen) return;
  command_edit.SetText(*chosen);
  Set(SettingKey::kCommand, *chosen);
}

}  // namespace kestrune
