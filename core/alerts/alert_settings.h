#pragma once

#include <cstdint>
#include <string>

#include "core/base/user_texts.h"
#include "core/settings/settings_keys.h"

namespace kestrune {

class IniFile;

// Both keys, their defaults and ranges are rows of the settings table.
constexpr const char* kSnoozeKey = SettingsKeyOf(SettingKey::kSnoozeMinutes).key;
constexpr const char* kNotifyKey = SettingsKeyOf(SettingKey::kNotifyMinutes).key;

// How far the warning window's postpone button moves the target.
constexpr std::int32_t kDefaultSnoozeMinutes =
    SettingsKeyOf(SettingKey::kSnoozeMinutes).default_number;
constexpr std::int32_t kFewestSnoozeMinutes = SettingsKeyOf(SettingKey::kSnoozeMinutes).lowest;
constexpr std::int32_t kMostSnoozeMinutes = SettingsKeyOf(SettingKey::kSnoozeMinutes).highest;

// How long before the target the heads-up notice comes; 0 turns it off.
constexpr std::int32_t kDefaultNotifyMinutes =
    SettingsKeyOf(SettingKey::kNotifyMinutes).default_number;
constexpr std::int32_t kMostNotifyMinutes = SettingsKeyOf(SettingKey::kNotifyMinutes).highest;

// The stored texts as the settings file's integer rule reads them: a missing
// key (read as an empty text) or one that is no number gives the default, a
// number outside the range its nearest end.
std::int32_t SnoozeMinutesFromText(const std::string& stored);
std::int32_t NotifyMinutesFromText(const std::string& stored);

// Both as the settings file holds them. No control changes them, so the
// program only reads them: a file from before they existed reads the same.
struct AlertSettings {
  std::int32_t snooze_minutes = kDefaultSnoozeMinutes;
  std::int32_t notify_minutes = kDefaultNotifyMinutes;
  // An armed plan keeps the computer from idle sleep.
  bool keep_awake = SettingsKeyOf(SettingKey::kKeepAwake).default_number != 0;
  // An armed plan wakes the sleeping computer shortly before its moment.
  bool wake_to_run = SettingsKeyOf(SettingKey::kWakeToRun).default_number != 0;
};
AlertSettings ReadAlertSettings(const IniFile& file);

// "推迟10分钟": the postpone button's and the notice's caption.
std::string PostponeCaption(std::int32_t snooze_minutes, const UserTexts& texts);

}  // namespace kestrune
