#include "core/settings/settings_version.h"

#include "core/settings/ini_file.h"
#include "core/settings/settings_keys.h"

namespace kestrune {

std::span<const SettingsMigration> SettingsMigrations() {
  return {};
}

std::int32_t MigrateSettings(IniFile& file, std::span<const SettingsMigration> migrations) {
  // Nothing to do reads nothing: the load of a format-1 program stays as it was.
  if (migrations.empty()) return kSettingsFormatVersion;
  const SettingsKeyEntry& row = SettingsKeyOf(SettingKey::kFormatVersion);
  std::int32_t version = ReadNumberSetting(file, SettingKey::kFormatVersion);
  for (const SettingsMigration& step : migrations) {
    if (step.to_version <= version) continue;
    step.migrate(file);
    file.WriteInteger(row.section, row.key, step.to_version);
    version = step.to_version;
  }
  return version;
}

}  // namespace kestrune
