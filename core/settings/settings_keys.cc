/*
 * Moves settings between the file and StoredSettings, driven by the rows of kSettingsTable. Each
 * row's field is a variant of member pointers, and std::visit picks the conversion from the type
 * of the member it points to. A load starts from DefaultSettings and then calls ReadSetting per
 * row, because the value already in a field serves as its fallback. Keys without a field go
 * through ReadNumberSetting and ReadTextSetting instead. Using a key in a way its row does not
 * allow raises std::logic_error, except in ReadSetting, which skips keys without a field.
 */
#include "core/settings/settings_keys.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>

#include "core/settings/ini_file.h"

namespace kestrune {
namespace {

const char* NameOf(SettingKey key) {
  return SettingsKeyOf(key).key;
}

// Compares one row's default with the struct's initial value when the row's field is of type
// Field. Other rows count as matching, so the caller has to try each numeric type in turn.
template <typename Field>
constexpr bool FieldDefaultMatches(const SettingsKeyEntry& row) {
  using Member = Field StoredSettings::*;
  if (!std::holds_alternative<Member>(row.field)) return true;
  return static_cast<std::int32_t>(StoredSettings{}.*std::get<Member>(row.field)) ==
         row.default_number;
}

// The struct's own initial values are those of the table, so a StoredSettings
// built anywhere starts as a file without keys reads.
constexpr bool StructDefaultsMatchTable() {
  // Text rows pass all three checks unexamined; DefaultSettings fills those fields from the table
  // or the clock.
  for (const SettingsKeyEntry& row : kSettingsTable) {
    if (!FieldDefaultMatches<bool>(row) || !FieldDefaultMatches<std::int32_t>(row) ||
        !FieldDefaultMatches<ActionKind>(row)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::span<const SettingsKeyEntry> SettingsKeys() {
  return kSettingsTable;
}

StoredSettings DefaultSettings(const std::string& today_text, const std::string& now_text) {
  // Lets the loop below set texts alone: flags, integers and the action already hold the table's
  // defaults from the struct's initializers. Changing a number in only one of the two places stops
  // the build.
  static_assert(StructDefaultsMatchTable());
  StoredSettings values;
  for (const SettingsKeyEntry& row : kSettingsTable) {
    if (const auto* text = std::get_if<std::string StoredSettings::*>(&row.field)) {
      switch (row.clock_default) {
        case ClockDefault::kToday:
          values.*(*text) = today_text;
          break;
        case ClockDefault::kNow:
          values.*(*text) = now_text;
          break;
        case ClockDefault::kNone:
          values.*(*text) = row.default_text;
          break;
      }
    }
  }
  return values;
}

void ReadSetting(const IniFile& file, const SettingsKeyEntry& entry, StoredSettings& values) {
  std::visit(
      [&](auto member) {
        if constexpr (!std::is_same_v<decltype(member), std::monostate>) {
          auto& field = values.*member;
          using Field = std::remove_reference_t<decltype(field)>;
          if constexpr (std::is_same_v<Field, bool>) {
            field = file.ReadBool(entry.section, entry.key, field);
          } else if constexpr (std::is_same_v<Field, std::int32_t>) {
            field = file.ReadInteger(entry.section, entry.key, field);
            if (entry.read == ReadRule::kClampedToRange) {
              // The clamp also applies to the fallback, so with the key missing, an away_minutes
              // of 5000 in the field still becomes 1440.
              field = std::clamp(field, entry.lowest, entry.highest);
            }
          } else if constexpr (std::is_same_v<Field, ActionKind>) {
            field = static_cast<ActionKind>(
                file.ReadInteger(entry.section, entry.key, static_cast<std::int32_t>(field)));
          } else {
            field = file.ReadString(entry.section, entry.key, field);
          }
        }
      },
      entry.field);
}

void WriteSetting(IniFile& file, const SettingsKeyEntry& entry, const StoredSettings& values) {
  std::visit(
      [&](auto member) {
        if constexpr (std::is_same_v<decltype(member), std::monostate>) {
          throw std::logic_error(std::string("the program never writes ") + entry.key);
        } else {
          const auto& field = values.*member;
          using Field = std::remove_cvref_t<decltype(field)>;
          if constexpr (std::is_same_v<Field, bool>) {
            file.WriteBool(entry.section, entry.key, field);
          } else if constexpr (std::is_same_v<Field, std::int32_t>) {
            file.WriteInteger(entry.section, entry.key, field);
          } else if constexpr (std::is_same_v<Field, ActionKind>) {
            file.WriteInteger(entry.section, entry.key, static_cast<std::int32_t>(field));
          } else {
            // The file's reader takes one pair of surrounding quotes off a
            // value (as Windows does), so a text that begins and ends with a
            // quote, such as the arguments "my files", gets one pair more.
            const bool quoted = field.size() >= 2 && field.front() == '"' && field.back() == '"';
            // The size test keeps a lone quote, which is both front and back, from counting as a
            // pair.
            file.WriteString(entry.section, entry.key, quoted ? '"' + field + '"' : field);
          }
        }
      },
      entry.field);
}

// For the Snooze row (default 10, range 1 to 600), "900" gives 600, "0" gives 1 and a text that is
// no number gives 10.
std::int32_t NumberSettingFromText(SettingKey key, const std::string& stored) {
  const SettingsKeyEntry& row = SettingsKeyOf(key);
  if (row.type == SettingType::kText) {
    throw std::logic_error(std::string(row.key) + " is not a number");
  }
  const std::int32_t value = ParseProfileInteger(stored, row.default_number);
  // Clamping can come before the flag test because the table check allows it on integer rows only.
  // Flags are reduced to 0 or 1, so a stored "5" counts as 1.
  if (row.read == ReadRule::kClampedToRange) return std::clamp(value, row.lowest, row.highest);
  if (row.type == SettingType::kFlag) return value != 0 ? 1 : 0;
  return value;
}

std::int32_t ReadNumberSetting(const IniFile& file, SettingKey key) {
  const SettingsKeyEntry& row = SettingsKeyOf(key);
  return NumberSettingFromText(key, file.ReadString(row.section, row.key, ""));
}

std::string ReadTextSetting(const IniFile& file, SettingKey key) {
  const SettingsKeyEntry& row = SettingsKeyOf(key);
  // Date and time texts are refused because their defaults come from the clock, which this
  // function is not given; they are read through DefaultSettings and ReadSetting.
  if (row.type != SettingType::kText || row.clock_default != ClockDefault::kNone) {
    throw std::logic_error(std::string(row.key) + " is not a text of its own");
  }
  return file.ReadString(row.section, row.key, row.default_text);
}

void StoreSetting(StoredSettings& values, SettingKey key, SettingValue value) {
  std::visit(
      [&](auto member) {
        if constexpr (std::is_same_v<decltype(member), std::monostate>) {
          throw std::logic_error(std::string("the program never changes ") + NameOf(key));
        } else {
          using Field = std::remove_reference_t<decltype(values.*member)>;
          // The type must match exactly, with no conversion between bool, integer and action. On a
          // mismatch the throw comes before the assignment, so the field keeps its old value. No
          // range is applied here either; clamping happens on reading.
          Field* given = std::get_if<Field>(&value);
          if (given == nullptr) {
            throw std::logic_error(std::string("a value of another type for ") + NameOf(key));
          }
          values.*member = std::move(*given);
        }
      },
      SettingsKeyOf(key).field);
}

}  // namespace kestrune
