#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "core/base/action_kind.h"

namespace kestrune {

class IniFile;

// What the settings file keeps between runs.
struct StoredSettings {
  bool start_at_logon = false;
  bool date_mode = true;  // false: count down minutes
  bool repeat_daily = false;
  std::string date_text;  // the one-off date, in the locale's short date form
  std::string time_text;  // the time of day, in the locale's long time form
  std::int32_t minutes = 30;
  ActionKind action = ActionKind::kShutDown;
  bool warn = false;
};

enum class SettingKey {
  kStartAtLogon,
  kDateMode,
  kRepeatDaily,
  kDate,
  kTime,
  kMinutes,
  kAction,
  kWarn
};

// One key of the settings file. The field's type is its rule: flags read any
// non-zero integer as set and write "1"/"0"; integers and kinds read by the
// file's integer rule and write in decimal; texts read and write as they are.
struct SettingsKeyEntry {
  SettingKey id;
  const char* section;
  const char* key;
  std::variant<bool StoredSettings::*, std::int32_t StoredSettings::*,
               std::string StoredSettings::*, ActionKind StoredSettings::*>
      field;
};

// Every key, in the order a load reads them.
std::span<const SettingsKeyEntry> SettingsKeys();
const SettingsKeyEntry& SettingsKeyOf(SettingKey id);

// Reads one key into its field; the field's value is the fallback when the
// file, section or key is missing.
void ReadSetting(const IniFile& file, const SettingsKeyEntry& entry, StoredSettings& values);
// Writes one key from its field; raises WriteError as the file does.
void WriteSetting(IniFile& file, const SettingsKeyEntry& entry, const StoredSettings& values);

}  // namespace kestrune
