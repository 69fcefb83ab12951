#pragma once

#include <cstddef>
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
  // The days a repeated moment runs on, Monday as bit 0 (WeekdaySet's bits).
  std::int32_t days = 127;
  // The run-a-command action's program and its arguments, as the user wrote
  // them; the arguments are split when the command is run.
  std::string command;
  std::string command_args;
  // A plan that waits for conditions instead of the clock; the mode buttons'
  // choice counts only while this is off.
  bool condition_mode = false;
  // What a condition plan waits for, one bit a kind (kConditionKinds), all
  // at once.
  std::int32_t wait_for = 0;
  // The program whose end is awaited: a process id in digits, or an
  // executable's name.
  std::string program;
  std::int32_t away_minutes = 10;
  std::int32_t quiet_minutes = 10;
  // The quiet limits: percent, KB/s and MB/s; 0 leaves that one unwatched.
  std::int32_t quiet_cpu = 0;
  std::int32_t quiet_network = 0;
  std::int32_t quiet_disk = 0;
};

// Every key of the settings file, in the order of the table's rows.
enum class SettingKey {
  kStartAtLogon,
  kDateMode,
  kRepeatDaily,
  kDate,
  kTime,
  kMinutes,
  kAction,
  kWarn,
  kDays,
  kCommand,
  kCommandArgs,
  kConditionMode,
  kWaitFor,
  kProgram,
  kAwayMinutes,
  kQuietMinutes,
  kQuietCpu,
  kQuietNetwork,
  kQuietDisk,
  // No control changes these: the program only reads them.
  kSnoozeMinutes,
  kNotifyMinutes,
  kKeepAwake,
  kWakeToRun,
  kLanguage,
  kFormatVersion,
};
inline constexpr std::size_t kSettingKeyCount = 25;

enum class SettingType { kFlag, kInteger, kAction, kText };

// How a stored text becomes the value. Flags read any non-zero integer as set,
// integers and kinds read by the file's integer rule, texts as they are; a
// missing key, or a number that does not read, gives the default.
enum class ReadRule {
  kAsStored,
  // An integer outside [lowest, highest] becomes the nearest end.
  kClampedToRange,
};

// When the program writes the key. Flags write "1"/"0", integers and kinds in
// decimal, texts as they are.
enum class WriteRule {
  // Each change of its control, and the load's repairs.
  kOnChange,
  // Never: a file from before the key existed reads the same and keeps its bytes.
  kNever,
  // Only when a migration brings the file to a new format (settings_version.h).
  kOnMigration,
};

// A default taken from the clock when the key is read.
enum class ClockDefault { kNone, kToday, kNow };

// Where a key's value lives in StoredSettings; none for the keys the program
// reads on their own (ReadNumberSetting, ReadTextSetting).
using SettingField =
    std::variant<std::monostate, bool StoredSettings::*, std::int32_t StoredSettings::*,
                 ActionKind StoredSettings::*, std::string StoredSettings::*>;

// A value as the program stores it; its type must be the key's.
using SettingValue = std::variant<bool, std::int32_t, ActionKind, std::string>;

struct SettingsKeyEntry {
  SettingKey id;
  const char* section;
  const char* key;
  SettingType type;
  // Flags (0 or 1), integers and kinds.
  std::int32_t default_number = 0;
  // Texts, unless the clock gives the default.
  const char* default_text = "";
  ClockDefault clock_default = ClockDefault::kNone;
  ReadRule read = ReadRule::kAsStored;
  std::int32_t lowest = 0;
  std::int32_t highest = 0;
  WriteRule write = WriteRule::kOnChange;
  SettingField field = {};
};

namespace settings_table_detail {

inline constexpr const char* kOptions = "CB";
inline constexpr const char* kSchedule = "Set";

constexpr bool SameName(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    const char la = (*a >= 'A' && *a <= 'Z') ? static_cast<char>(*a - 'A' + 'a') : *a;
    const char lb = (*b >= 'A' && *b <= 'Z') ? static_cast<char>(*b - 'A' + 'a') : *b;
    if (la != lb) return false;
  }
  return *a == *b;
}

constexpr bool FieldFitsType(const SettingsKeyEntry& row) {
  switch (row.type) {
    case SettingType::kFlag:
      return std::holds_alternative<bool StoredSettings::*>(row.field);
    case SettingType::kInteger:
      return std::holds_alternative<std::int32_t StoredSettings::*>(row.field);
    case SettingType::kAction:
      return std::holds_alternative<ActionKind StoredSettings::*>(row.field);
    case SettingType::kText:
      return std::holds_alternative<std::string StoredSettings::*>(row.field);
  }
  return false;
}

}  // namespace settings_table_detail

// The table lists every key once, in the order of SettingKey. A key the
// program writes has its field in StoredSettings of the key's type; a key it
// only reads has none. Names are unique as the file compares them (without
// regard to case), a clamped default lies in its range, and only integers
// clamp: a missing, doubled or ill-typed row stops the build.
template <std::size_t N>
constexpr bool IsCompleteSettingsTable(const SettingsKeyEntry (&rows)[N]) {
  using namespace settings_table_detail;
  if (N != kSettingKeyCount) return false;
  for (std::size_t i = 0; i < N; ++i) {
    const SettingsKeyEntry& row = rows[i];
    if (static_cast<std::size_t>(row.id) != i) return false;
    if (row.section == nullptr || row.key == nullptr || row.default_text == nullptr) return false;
    if (row.section[0] == '\0' || row.key[0] == '\0') return false;
    const bool bound = !std::holds_alternative<std::monostate>(row.field);
    if (bound != (row.write == WriteRule::kOnChange)) return false;
    if (bound && !FieldFitsType(row)) return false;
    if (row.type == SettingType::kFlag && row.default_number != 0 && row.default_number != 1) {
      return false;
    }
    if (row.clock_default != ClockDefault::kNone && row.type != SettingType::kText) return false;
    if (row.read == ReadRule::kClampedToRange &&
        (row.type != SettingType::kInteger || row.lowest > row.default_number ||
         row.default_number > row.highest)) {
      return false;
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (SameName(rows[j].section, row.section) && SameName(rows[j].key, row.key)) return false;
    }
  }
  return true;
}

// Rows stand in the order of SettingKey, which is the order a load reads them.
inline constexpr SettingsKeyEntry kSettingsTable[] = {
    {.id = SettingKey::kStartAtLogon,
     .section = settings_table_detail::kOptions,
     .key = "AutoRun",
     .type = SettingType::kFlag,
     .default_number = 0,
     .field = &StoredSettings::start_at_logon},
    {.id = SettingKey::kDateMode,
     .section = settings_table_detail::kOptions,
     .key = "RBFS",
     .type = SettingType::kFlag,
     .default_number = 1,
     .field = &StoredSettings::date_mode},
    {.id = SettingKey::kRepeatDaily,
     .section = settings_table_detail::kOptions,
     .key = "CBCF",
     .type = SettingType::kFlag,
     .default_number = 0,
     .field = &StoredSettings::repeat_daily},
    {.id = SettingKey::kDate,
     .section = settings_table_detail::kSchedule,
     .key = "RQ",
     .type = SettingType::kText,
     .clock_default = ClockDefault::kToday,
     .field = &StoredSettings::date_text},
    {.id = SettingKey::kTime,
     .section = settings_table_detail::kSchedule,
     .key = "SJ",
     .type = SettingType::kText,
     .clock_default = ClockDefault::kNow,
     .field = &StoredSettings::time_text},
    {.id = SettingKey::kMinutes,
     .section = settings_table_detail::kSchedule,
     .key = "FZ",
     .type = SettingType::kInteger,
     .default_number = 30,
     .field = &StoredSettings::minutes},
    {.id = SettingKey::kAction,
     .section = settings_table_detail::kSchedule,
     .key = "SD",
     .type = SettingType::kAction,
     .default_number = static_cast<std::int32_t>(ActionKind::kShutDown),
     .field = &StoredSettings::action},
    {.id = SettingKey::kWarn,
     .section = settings_table_detail::kOptions,
     .key = "Warn",
     .type = SettingType::kFlag,
     .default_number = 0,
     .field = &StoredSettings::warn},
    // Absent in a file from before weekdays could be chosen: every day, as
    // those files armed. Written only when a day is turned on or off.
    {.id = SettingKey::kDays,
     .section = settings_table_detail::kSchedule,
     .key = "Days",
     .type = SettingType::kInteger,
     .default_number = 127,
     .read = ReadRule::kClampedToRange,
     .lowest = 0,
     .highest = 127,
     .field = &StoredSettings::days},
    // The program the run-a-command action starts, and its arguments. Absent
    // in a file from before that action: nothing to run, and the file keeps
    // its bytes until the user sets one.
    {.id = SettingKey::kCommand,
     .section = settings_table_detail::kSchedule,
     .key = "Command",
     .type = SettingType::kText,
     .field = &StoredSettings::command},
    {.id = SettingKey::kCommandArgs,
     .section = settings_table_detail::kSchedule,
     .key = "CommandArgs",
     .type = SettingType::kText,
     .field = &StoredSettings::command_args},
    // The condition plan's keys: absent in a file from before conditions
    // could be chosen, which then arms as it always did. Each is written only
    // when its control changes.
    {.id = SettingKey::kConditionMode,
     .section = settings_table_detail::kSchedule,
     .key = "Condition",
     .type = SettingType::kFlag,
     .default_number = 0,
     .field = &StoredSettings::condition_mode},
    // Bits the plan does not know are ignored where the plan is built.
    {.id = SettingKey::kWaitFor,
     .section = settings_table_detail::kSchedule,
     .key = "WaitFor",
     .type = SettingType::kInteger,
     .default_number = 0,
     .field = &StoredSettings::wait_for},
    {.id = SettingKey::kProgram,
     .section = settings_table_detail::kSchedule,
     .key = "Program",
     .type = SettingType::kText,
     .field = &StoredSettings::program},
    // Up to a day: longer than that nobody waits in front of a computer.
    {.id = SettingKey::kAwayMinutes,
     .section = settings_table_detail::kSchedule,
     .key = "AwayMinutes",
     .type = SettingType::kInteger,
     .default_number = 10,
     .read = ReadRule::kClampedToRange,
     .lowest = 1,
     .highest = 1440,
     .field = &StoredSettings::away_minutes},
    {.id = SettingKey::kQuietMinutes,
     .section = settings_table_detail::kSchedule,
     .key = "QuietMinutes",
     .type = SettingType::kInteger,
     .default_number = 10,
     .read = ReadRule::kClampedToRange,
     .lowest = 1,
     .highest = 1440,
     .field = &StoredSettings::quiet_minutes},
    {.id = SettingKey::kQuietCpu,
     .section = settings_table_detail::kSchedule,
     .key = "QuietCpu",
     .type = SettingType::kInteger,
     .default_number = 0,
     .read = ReadRule::kClampedToRange,
     .lowest = 0,
     .highest = 100,
     .field = &StoredSettings::quiet_cpu},
    // KB/s; up to a gigabyte a second.
    {.id = SettingKey::kQuietNetwork,
     .section = settings_table_detail::kSchedule,
     .key = "QuietNet",
     .type = SettingType::kInteger,
     .default_number = 0,
     .read = ReadRule::kClampedToRange,
     .lowest = 0,
     .highest = 1048576,
     .field = &StoredSettings::quiet_network},
    // MB/s; up to a hundred gigabytes a second.
    {.id = SettingKey::kQuietDisk,
     .section = settings_table_detail::kSchedule,
     .key = "QuietDisk",
     .type = SettingType::kInteger,
     .default_number = 0,
     .read = ReadRule::kClampedToRange,
     .lowest = 0,
     .highest = 102400,
     .field = &StoredSettings::quiet_disk},
    // How far the warning window's postpone moves the target.
    {.id = SettingKey::kSnoozeMinutes,
     .section = settings_table_detail::kSchedule,
     .key = "Snooze",
     .type = SettingType::kInteger,
     .default_number = 10,
     .read = ReadRule::kClampedToRange,
     .lowest = 1,
     .highest = 600,
     .write = WriteRule::kNever},
    // How long before the target the heads-up notice comes; 0 turns it off.
    // More than a day ahead would pass the next day's target of a daily plan.
    {.id = SettingKey::kNotifyMinutes,
     .section = settings_table_detail::kSchedule,
     .key = "Notify",
     .type = SettingType::kInteger,
     .default_number = 5,
     .read = ReadRule::kClampedToRange,
     .lowest = 0,
     .highest = 1440,
     .write = WriteRule::kNever},
    // Whether an armed plan keeps the computer from idle sleep until its
    // moment; 0 lets the computer sleep as its power settings say.
    {.id = SettingKey::kKeepAwake,
     .section = settings_table_detail::kSchedule,
     .key = "KeepAwake",
     .type = SettingType::kFlag,
     .default_number = 1,
     .write = WriteRule::kNever},
    // Whether an armed plan sets a timer that wakes the sleeping computer
    // shortly before its moment, where the system has such timers.
    {.id = SettingKey::kWakeToRun,
     .section = settings_table_detail::kSchedule,
     .key = "WakeToRun",
     .type = SettingType::kFlag,
     .default_number = 0,
     .write = WriteRule::kNever},
    // "auto" follows the system's language; a tag ("en", "zh_TW") picks one.
    {.id = SettingKey::kLanguage,
     .section = settings_table_detail::kSchedule,
     .key = "Lang",
     .type = SettingType::kText,
     .default_text = "auto",
     .write = WriteRule::kNever},
    // The file's format (kSettingsFormatVersion). Every file so far has none
    // and reads as format 1.
    {.id = SettingKey::kFormatVersion,
     .section = settings_table_detail::kSchedule,
     .key = "Version",
     .type = SettingType::kInteger,
     .default_number = 1,
     .write = WriteRule::kOnMigration},
};
static_assert(IsCompleteSettingsTable(kSettingsTable));

// Every key, in the order a load reads them.
std::span<const SettingsKeyEntry> SettingsKeys();
constexpr const SettingsKeyEntry& SettingsKeyOf(SettingKey id) {
  return kSettingsTable[static_cast<std::size_t>(id)];
}

// The settings as a file without any key reads: the clock's date and time
// texts are given.
StoredSettings DefaultSettings(const std::string& today_text, const std::string& now_text);

// Reads one key into its field; the field's value is the fallback when the
// file, section or key is missing. A key without a field reads nothing.
void ReadSetting(const IniFile& file, const SettingsKeyEntry& entry, StoredSettings& values);
// Writes one key from its field; raises WriteError as the file does. Raises
// std::logic_error for a key the program only reads.
void WriteSetting(IniFile& file, const SettingsKeyEntry& entry, const StoredSettings& values);

// A number or text by its row's default and read rule, for the keys that live
// outside StoredSettings.
std::int32_t ReadNumberSetting(const IniFile& file, SettingKey key);
std::string ReadTextSetting(const IniFile& file, SettingKey key);
// The same rule on a text already read from the file.
std::int32_t NumberSettingFromText(SettingKey key, const std::string& stored);

// Puts `value` into the key's field; raises std::logic_error when the key has
// no field or the value is of another type.
void StoreSetting(StoredSettings& values, SettingKey key, SettingValue value);

}  // namespace kestrune
