#include <exception>

#include "core/base/dialogs.h"
#include "core/base/error.h"
#include "core/program/command_line.h"
#include "core/program/main_form.h"
#include "core/settings/ini_file.h"
#include "core/settings/settings_version.h"

namespace kestrune {
void MainForm::LoadSettings() {
  IniFile users_file(services_.files, SettingsPath(), services_.profile_codec);
  MigrateSettings(users_file, SettingsMigrations());
  // Read under the policy, written only to the user's own file.
  PolicyReadView under_policy(services_.files, policy_, services_.profile_codec);
  const IniFile ini(under_policy, SettingsPath(), services_.profile_codec);

  const std::string date_now = texts_.DateToText(services_.clock.Now());
  const std::string time_now = texts_.TimeToText(services_.clock.Now());
  settings = DefaultSettings(date_now, time_now);
  for (const SettingsKeyEntry& key : SettingsKeys()) ReadSetting(ini, key, settings);
  alert_settings = ReadAlertSettings(ini);

  start_at_logon_box.SetChecked(settings.start_at_logon);
  if (settings.condition_mode) {
    condition_mode_button.SetChecked(true);
  } else if (settings.date_mode) {
    date_mode_button.SetChecked(true);
  } else {
    countdown_mode_button.SetChecked(true);
  }
  repeat_box.SetChecked(settings.repeat_daily);
  ShowConditions();
  ShowDays(WeekdaySet::FromBits(settings.days));

  // A stored text that no longer converts (another locale, a hand edit) would
  // otherwise stop the load at every start. Say so once, fall back to the key's
  // default and store that, so the next start is clean.
  // A file that refuses one repair refuses the next as well; one box says it.
  bool write_refused = false;
  auto write_repair = [&](SettingKey key) {
    // The administrator's value is no repair of the user's.
    if (policy_.Locked(key)) return;
    try {
      WriteSetting(users_file, SettingsKeyOf(key), settings);
    } catch (const std::exception& error) {
      if (!write_refused) dialogs_.ShowError(ErrorBoxText(error.what()));
      write_refused = true;
    }
  };
  auto stored_date = [&]() -> DateTime {
    try {
      return texts_.TextToDate(settings.date_text);
    } catch (const ConversionError& error) {
      dialogs_.ShowError(ErrorBoxText(error.what()));
      settings.date_text = texts_.DateToText(services_.clock.Now());
      write_repair(SettingKey::kDate);
      return texts_.TextToDate(settings.date_text);
    }
  };
  auto stored_time = [&]() -> DateTime {
    try {
      return texts_.TextToTime(settings.time_text);
    } catch (const ConversionError& error) {
      dialogs_.ShowError(ErrorBoxText(error.what()));
      settings.time_text = texts_.TimeToText(services_.clock.Now());
      write_repair(SettingKey::kTime);
      return texts_.TextToTime(settings.time_text);
    }
  };

  // Date repair: a stored day in the past becomes today.
  const DateTime today = texts_.TextToDate(texts_.DateToText(services_.clock.Now()));
  if (stored_date() < today) {
    settings.date_text = texts_.DateToText(services_.clock.Now());
    write_repair(SettingKey::kDate);
  }
  date_picker.SetDate(stored_date());

  // Time repair, only when a one-off date is in use: a time already passed today
  // becomes now. The administrator's time stays as it was set.
  if (date_picker.Visible() && !policy_.Locked(SettingKey::kTime)) {
    const DateTime today_again = texts_.TextToDate(texts_.DateToText(services_.clock.Now()));
    if (stored_date() == today_again) {
      const DateTime now_time = texts_.TextToTime(texts_.TimeToText(services_.clock.Now()));
      if (stored_time() < now_time) {
        settings.time_text = texts_.TimeToText(services_.clock.Now());
        write_repair(SettingKey::kTime);
      }
    }
  }
  time_picker.SetTime(stored_time());

  minutes_edit.SetIntValue(settings.minutes);
  if (RadioButton* button = ActionButton(settings.action)) button->SetChecked(true);
  command_edit.SetText(settings.command);
  command_args_edit.SetText(settings.command_args);
  ShowCommandRow();
  warn_box.SetChecked(settings.warn);
  schedule.SetAction(settings.action);
  schedule.SetWarn(settings.warn);
  schedule.SetRepeat(settings.repeat_daily);
  schedule.SetDays(WeekdaySet::FromBits(settings.days));
}

void MainForm::SaveSetting(SettingKey key) {
  IniFile ini(services_.files, SettingsPath(), services_.profile_codec);
  WriteSetting(ini, SettingsKeyOf(key), settings);
}

void MainForm::Set(SettingKey key, SettingValue value) {
  // A locked key keeps the administrator's value, and the user's file never
  // gets it: the control is disabled, and a command asks LockedBy first.
  if (loading_ || policy_.Locked(key)) return;
  StoreSetting(settings, key, std::move(value));
  auto tell = [&] { setting_listeners_.ForEach([key](const SettingListener& l) { l(key); }); };
  try {
    SaveSetting(key);
  } catch (...) {
    tell();
    throw;
  }
  tell();
}

Subscription MainForm::SubscribeSettings(SettingListener listener) {
  return setting_listeners_.Add(std::move(listener));
}

}  // namespace kestrune
