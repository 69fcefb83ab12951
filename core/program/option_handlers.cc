/*
 * Carries each change of an option control into the shared settings record and stores its key
 * through SaveSetting. While loading is set, nothing here writes to the file, but the timing and
 * repeat handlers still show or hide the controls that fit the chosen mode.
 */
#include "core/program/main_form.h"

namespace kestrune {

void MainForm::OnTimingModeClick() {
  if (date_mode_button.Checked()) {
    date_label.SetVisible(true);
    date_picker.SetVisible(true);
    // A daily repeat needs no day, so date mode then shows the time picker alone.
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
  // Placed after the visibility changes because LoadSettings later asks whether the date picker is
  // visible.
  if (loading) return;
  settings.date_mode = date_mode_button.Checked();
  SaveSetting(SettingKey::kDateMode);
}

void MainForm::OnRepeatClick() {
  // Also while loading: the date picker's visibility decides the time repair.
  settings.repeat_daily = repeat_box.Checked();
  if (date_mode_button.Checked()) {
    date_label.SetVisible(!settings.repeat_daily);
    date_picker.SetVisible(!settings.repeat_daily);
  } else {
    date_label.SetVisible(false);
    date_picker.SetVisible(false);
  }
  if (!loading) SaveSetting(SettingKey::kRepeatDaily);
}

void MainForm::OnWarnClick() {
  if (loading) return;
  // The record changes before the file is written, so a write that throws still leaves the choice
  // in force for this run.
  settings.warn = warn_box.Checked();
  SaveSetting(SettingKey::kWarn);
}

void MainForm::OnDateChange() {
  if (loading) return;
  // Kept as text, which LoadSettings must be able to turn back with TextToDate.
  settings.date_text = texts_.DateToText(date_picker.Value());
  SaveSetting(SettingKey::kDate);
}

void MainForm::OnTimeChange() {
  if (loading) return;
  settings.time_text = texts_.TimeToText(time_picker.Value());
  SaveSetting(SettingKey::kTime);
}

void MainForm::OnMinutesChange() {
  if (loading) return;
  settings.minutes = minutes_edit.IntValue();
  SaveSetting(SettingKey::kMinutes);
}

void MainForm::OnActionPicked(ActionKind kind) {
  if (loading) return;
  settings.action = kind;
  SaveSetting(SettingKey::kAction);
}

}  // namespace kestrune
