/*
 * Ties the fields of StoredSettings to their places in the ini file through one constant table, so
 * reading and writing share the same section and key names. A caller walks the table or looks up
 * one row, then hands that row on to be read or written. The row's member pointer picks the field,
 * and the field's type picks the conversion.
 */
#include "core/settings/settings_keys.h"

#include <type_traits>

#include "core/settings/ini_file.h"

namespace kestrune {
namespace {

constexpr const char* kOptionsSection = "CB";
constexpr const char* kScheduleSection = "Set";

constexpr SettingsKeyEntry kKeys[] = {
    {SettingKey::kStartAtLogon, kOptionsSection, "AutoRun", &StoredSettings::start_at_logon},
    {SettingKey::kDateMode, kOptionsSection, "RBFS", &StoredSettings::date_mode},
    {SettingKey::kRepeatDaily, kOptionsSection, "CBCF", &StoredSettings::repeat_daily},
    {SettingKey::kDate, kScheduleSection, "RQ", &StoredSettings::date_text},
    {SettingKey::kTime, kScheduleSection, "SJ", &StoredSettings::time_text},
    {SettingKey::kMinutes, kScheduleSection, "FZ", &StoredSettings::minutes},
    {SettingKey::kAction, kScheduleSection, "SD", &StoredSettings::action},
    {SettingKey::kWarn, kOptionsSection, "Warn", &StoredSettings::warn},
};

}  // namespace

std::span<const SettingsKeyEntry> SettingsKeys() {
  return kKeys;
}

const SettingsKeyEntry& SettingsKeyOf(SettingKey id) {
  for (const SettingsKeyEntry& entry : kKeys) {
    if (entry.id == id) return entry;
  }
  return kKeys[0];  // unreachable: every key has a row
}

// Text that is no valid integer also leaves a numeric field as it was: with minutes at 30,
// "FZ=abc" keeps 30.
void ReadSetting(const IniFile& file, const SettingsKeyEntry& entry, StoredSettings& values) {
  std::visit(
      [&](auto member) {
        auto& field = values.*member;
        using Field = std::remove_reference_t<decltype(field)>;
        // The lambda is compiled once per field type, so the choice must be made at compile time:
        // ReadBool would not accept a string as its fallback.
        if constexpr (std::is_same_v<Field, bool>) {
          field = file.ReadBool(entry.section, entry.key, field);
        } else if constexpr (std::is_same_v<Field, std::int32_t>) {
          field = file.ReadInteger(entry.section, entry.key, field);
        } else if constexpr (std::is_same_v<Field, ActionKind>) {
          field = static_cast<ActionKind>(
              file.ReadInteger(entry.section, entry.key, static_cast<std::int32_t>(field)));
        } else {
          field = file.ReadString(entry.section, entry.key, field);
        }
      },
      entry.field);
}

void WriteSetting(IniFile& file, const SettingsKeyEntry& entry, const StoredSettings& values) {
  std::visit(
      [&](auto member) {
        const auto& field = values.*member;
        using Field = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, bool>) {
          file.WriteBool(entry.section, entry.key, field);
        } else if constexpr (std::is_same_v<Field, std::int32_t>) {
          file.WriteInteger(entry.section, entry.key, field);
        } else if constexpr (std::is_same_v<Field, ActionKind>) {
          // The enumerator's number is what the file holds, so renumbering ActionKind changes the
          // meaning of existing files.
          file.WriteInteger(entry.section, entry.key, static_cast<std::int32_t>(field));
        } else {
          file.WriteString(entry.section, entry.key, field);
        }
      },
      entry.field);
}

}  // namespace kestrune
