#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/settings/settings_keys.h"

namespace kestrune::stress {

// One key of the settings file as the stress tests drive it. Keys with a
// setting are saved by the program (SaveSetting); the note is written through
// the file object directly, with long values, so that the file grows and
// shrinks under the writes.
struct StressKey {
  const char* section;
  const char* key;
  std::optional<SettingKey> setting;  // none: written through the file object
};

inline const std::vector<StressKey>& StressKeys() {
  static const std::vector<StressKey> keys = {
      {"CB", "AutoRun", SettingKey::kStartAtLogon},
      {"CB", "RBFS", SettingKey::kDateMode},
      {"CB", "CBCF", SettingKey::kRepeatDaily},
      {"Set", "RQ", SettingKey::kDate},
      {"Set", "SJ", SettingKey::kTime},
      {"Set", "FZ", SettingKey::kMinutes},
      {"Set", "SD", SettingKey::kAction},
      {"CB", "Warn", SettingKey::kWarn},
      {"Other", "Note", std::nullopt},
  };
  return keys;
}

// Lines of the first file that no write touches; both must survive every write.
inline constexpr const char* kCommentLine = "; kept by hand: do not remove";
inline constexpr const char* kHandKeyLine = "HandKey=kept";

// The first file: every key with a value, a comment and a key the program does
// not know.
std::string InitialSettingsText();

// A new value for key `index` that differs from `current`: what the program
// would store for that key (booleans flip; dates lie after the pinned clock so
// that loading the file repairs nothing).
std::string NextValue(std::size_t index, const std::string& current, std::mt19937_64& random);

// Checks a settings file after a write was cut off: it must have the layout the
// writes keep (three sections, each key once, nothing torn) and hold `expected`
// for every key, except that the key `inflight` (or -1) may hold either its
// expected value or `inflight_value`. Returns "" when it does, else what is
// wrong; `took_new` tells which of the two values the cut-off key holds.
std::string CheckSettingsText(const std::string& text, const std::vector<std::string>& expected,
                              int inflight, const std::string& inflight_value, bool& took_new);

}  // namespace kestrune::stress
