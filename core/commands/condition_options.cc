/*
 * Turns the options of a condition plan into Conditions and back. ConditionOptions gathers options
 * through Take, one call each, and checks each value by itself, a number against the range of its
 * settings key. Finish then checks that the options fit together and builds one Condition for each
 * kind asked for. Both hand a fault back as message text. OptionsOfConditions goes the other way,
 * from conditions to name and value pairs.
 */
#include "core/commands/condition_options.h"

#include <cmath>

#include "core/conditions/program_condition.h"
#include "core/settings/settings_keys.h"

namespace kestrune {
namespace {

// Compared with a string_view's size, so it counts bytes: a name with non-ASCII letters in UTF-8
// reaches it with fewer characters.
constexpr std::size_t kLongestProgramName = 255;

// Decimal digits only, within the key's range but never below 1: a limit of
// 0 means "not watched" in the file and is not asked for here.
std::optional<int> WholeNumber(std::string_view text, SettingKey key) {
  // Nine digits at most keep the sum below within an int: 999999999 fits, ten digits could
  // overflow. Zeros in front count too, so "007" reads as 7.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  const SettingsKeyEntry& row = SettingsKeyOf(key);
  if (value < std::max(row.lowest, 1) || value > row.highest) return std::nullopt;
  return value;
}

// Takes the lower bound the same way as WholeNumber, so the message names the range that is
// checked; change the two together.
std::string Accepted(SettingKey key, const char* unit) {
  const SettingsKeyEntry& row = SettingsKeyOf(key);
  return std::string("whole ") + unit + " from " + std::to_string(std::max(row.lowest, 1)) +
         " to " + std::to_string(row.highest);
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    // A plain char may be signed, and a byte of a UTF-8 letter would then be negative and count as
    // a control character. As unsigned it is 0x80 or more and is copied.
    const auto byte = static_cast<unsigned char>(c);
    quoted += byte < 0x20 || byte == 0x7F ? '?' : c;
  }
  return quoted + "\"";
}

std::string NotAccepted(std::string_view value, const std::string& accepted) {
  return Quoted(value) + " is not accepted; accepted: " + accepted;
}

// Rounds halves away from zero, so 12.5 gives "13", because the options take whole numbers only.
std::string Number(std::optional<double> value) {
  return std::to_string(std::llround(value.value_or(0)));
}

}  // namespace

bool IsConditionOption(std::string_view name) {
  for (const std::string_view option :
       {kWhenExitsOption, kWhenIdleOption, kWhenQuietOption, kCpuOption, kNetOption, kDiskOption,
        kWhenPlaybackEndsOption}) {
    if (name == option) return true;
  }
  return false;
}

bool ConditionOptionTakesValue(std::string_view name) {
  return name != kWhenPlaybackEndsOption;
}

std::string AcceptedConditionValue(std::string_view name) {
  if (name == kWhenExitsOption) return "a process id or an executable's name";
  if (name == kWhenIdleOption) return Accepted(SettingKey::kAwayMinutes, "minutes");
  if (name == kWhenQuietOption) return Accepted(SettingKey::kQuietMinutes, "minutes");
  if (name == kCpuOption) return Accepted(SettingKey::kQuietCpu, "percent");
  if (name == kNetOption) return Accepted(SettingKey::kQuietNetwork, "KB/s");
  if (name == kDiskOption) return Accepted(SettingKey::kQuietDisk, "MB/s");
  return "no value";
}

std::optional<std::string> ConditionOptions::Take(std::string_view name, std::string_view value) {
  // Set before the value is checked, so Any() is true even after a refused option.
  any_ = true;
  auto number = [&](std::optional<int>& slot, SettingKey key) -> std::optional<std::string> {
    // The slot is written before the test: a later value of the same option replaces the earlier
    // one, and a refused value leaves the slot empty.
    slot = WholeNumber(value, key);
    if (!slot) return NotAccepted(value, AcceptedConditionValue(name));
    return std::nullopt;
  };
  if (name == kWhenExitsOption) {
    bool control = false;
    for (const char c : value) control = control || static_cast<unsigned char>(c) < 0x20;
    if (value.empty() || value.size() > kLongestProgramName || control) {
      return NotAccepted(value, AcceptedConditionValue(name));
    }
    program_ = ProgramEndsCondition(value);
    return std::nullopt;
  }
  if (name == kWhenIdleOption) return number(idle_minutes_, SettingKey::kAwayMinutes);
  if (name == kWhenQuietOption) return number(quiet_minutes_, SettingKey::kQuietMinutes);
  if (name == kCpuOption) return number(cpu_, SettingKey::kQuietCpu);
  if (name == kNetOption) return number(net_, SettingKey::kQuietNetwork);
  if (name == kDiskOption) return number(disk_, SettingKey::kQuietDisk);
  // Any name not matched above ends here, so the caller must first make sure of it with
  // IsConditionOption; an unknown name would ask for the playback condition.
  playback_ = true;
  return std::nullopt;
}

std::variant<Conditions, std::string> ConditionOptions::Finish(bool dashes) const {
  const std::string d = dashes ? "--" : "";
  const bool limit = cpu_ || net_ || disk_;
  if (limit && !quiet_minutes_) {
    // Names the first limit given in the order cpu, net, disk: --net and --disk without
    // --when-quiet give "--net needs --when-quiet".
    const std::string_view given = cpu_ ? kCpuOption : net_ ? kNetOption : kDiskOption;
    return d + std::string(given) + " needs " + d + std::string(kWhenQuietOption);
  }
  if (quiet_minutes_ && !limit) {
    return d + std::string(kWhenQuietOption) + " needs one or more of " + d +
           std::string(kCpuOption) + ", " + d + std::string(kNetOption) + " and " + d +
           std::string(kDiskOption);
  }
  // Stays empty when no option was taken, and is then returned as a success; Any() tells that case
  // apart.
  Conditions conditions;
  if (program_) conditions.push_back(*program_);
  if (idle_minutes_) {
    Condition away;
    away.kind = ConditionKind::kUserAway;
    away.minutes = *idle_minutes_;
    conditions.push_back(away);
  }
  if (quiet_minutes_) {
    Condition quiet;
    quiet.kind = ConditionKind::kQuiet;
    quiet.minutes = *quiet_minutes_;
    if (cpu_) quiet.cpu_percent = *cpu_;
    if (net_) quiet.network_kilobytes_per_second = *net_;
    if (disk_) quiet.disk_megabytes_per_second = *disk_;
    conditions.push_back(quiet);
  }
  if (playback_) {
    Condition playback;
    playback.kind = ConditionKind::kPlaybackEnded;
    conditions.push_back(playback);
  }
  return conditions;
}

std::vector<std::pair<std::string, std::string>> OptionsOfConditions(const Conditions& conditions) {
  std::vector<std::pair<std::string, std::string>> options;
  auto add = [&options](std::string_view name, std::string value) {
    options.emplace_back(std::string(name), std::move(value));
  };
  for (const Condition& c : conditions) {
    switch (c.kind) {
      case ConditionKind::kProgramEnds:
        // A process id other than 0 wins over the name.
        add(kWhenExitsOption, c.process_id != 0 ? std::to_string(c.process_id) : c.program_name);
        break;
      case ConditionKind::kUserAway:
        add(kWhenIdleOption, std::to_string(c.minutes));
        break;
      case ConditionKind::kQuiet:
        add(kWhenQuietOption, std::to_string(c.minutes));
        if (c.cpu_percent) add(kCpuOption, Number(c.cpu_percent));
        if (c.network_kilobytes_per_second) add(kNetOption, Number(c.network_kilobytes_per_second));
        if (c.disk_megabytes_per_second) add(kDiskOption, Number(c.disk_megabytes_per_second));
        break;
      case ConditionKind::kPlaybackEnded:
        add(kWhenPlaybackEndsOption, "");
        break;
    }
  }
  return options;
}

}  // namespace kestrune
