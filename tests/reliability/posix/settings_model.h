#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace kestrune::stress {

// One key of the settings file as the stress tests drive it. Keys with a
// selector are saved by the program (SaveSetting); the note is written through
// the file object directly, with long values, so that the file grows and
// shrinks under the writes.
struct StressKey {
  const char* section;
  const char* key;
  int selector;  // 0: written through the file object
};

inline const std::vector<StressKey>& StressKeys() {
  static const std::vector<StressKey> keys = {
      {"CB", "AutoRun", 1}, {"CB", "RBFS", 2},  {"CB", "CBCF", 4},
      {"Set", "RQ", 5},     {"Set", "SJ", 6},   {"Set", "FZ", 7},
      {"Set", "SD", 8},     {"CB", "Warn", 12}, {"Other", "Note", 0},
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
