/*
 * Models the settings file that the stress writers change: it builds the first text, draws new
 * values and judges the text found after a cut-off save. The table from StressKeys ties these
 * together, since an index into it selects the kind of value in NextValue and also picks the
 * matching entry of `expected` in CheckSettingsText. A value drawn by NextValue differs from the
 * current one, so the check can tell the old value from the new. The check parses the raw text
 * itself and returns at the first problem it meets.
 */
#include "tests/reliability/posix/settings_model.h"

#include <map>
#include <set>
#include <utility>

namespace kestrune::stress {
namespace {

bool IsBoolean(std::size_t index) {
  const std::optional<SettingKey> setting = StressKeys()[index].setting;
  return setting && std::holds_alternative<bool StoredSettings::*>(SettingsKeyOf(*setting).field);
}

// Whole pieces are appended until the wanted byte count is reached, so no multi-byte character is
// cut and the note may run a few bytes over. It holds no line break, which would split its line in
// the file.
std::string RandomNote(std::mt19937_64& random) {
  static constexpr const char* kPieces[] = {"定时", "关机", "abc", "0123456789", "-_=+", "x"};
  std::uniform_int_distribution<int> length(0, 3000);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
  const int wanted = length(random);
  std::string note = "n" + std::to_string(random() % 1000000000) + ":";
  while (static_cast<int>(note.size()) < wanted) note += kPieces[piece(random)];
  return note;
}

}  // namespace

std::string InitialSettingsText() {
  return std::string(kCommentLine) + "\r\n[CB]\r\nAutoRun=0\r\nRBFS=1\r\nCBCF=0\r\nWarn=0\r\n" +
         kHandKeyLine +
         "\r\n[Set]\r\nRQ=2027/1/1\r\nSJ=8:30:00\r\nFZ=30\r\nSD=1\r\n[Other]\r\nNote=start\r\n";
}

std::string NextValue(std::size_t index, const std::string& current, std::mt19937_64& random) {
  if (IsBoolean(index)) return current == "1" ? "0" : "1";
  for (;;) {
    std::string value;
    switch (StressKeys()[index].setting.value_or(SettingKey::kStartAtLogon)) {
      case SettingKey::kDate:
        // Days stop at 28 so that the date exists in whichever month is drawn; the years run from
        // 2027 to 2099.
        value = std::to_string(2027 + random() % 73) + "/" + std::to_string(1 + random() % 12) +
                "/" + std::to_string(1 + random() % 28);
        break;
      case SettingKey::kTime: {
        const auto minute = random() % 60;
        const auto second = random() % 60;
        value = std::to_string(random() % 24) + (minute < 10 ? ":0" : ":") +
                std::to_string(minute) + (second < 10 ? ":0" : ":") + std::to_string(second);
        break;
      }
      case SettingKey::kMinutes:
        value = random() % 2 == 0 ? std::to_string(1 + random() % 10000)
                                  : std::to_string(static_cast<std::int32_t>(random()));
        break;
      case SettingKey::kAction:
        // The cast comes before the subtraction, so a draw of 0 gives -1 and not a huge unsigned
        // number; the range is -1 to 8.
        value = std::to_string(static_cast<int>(random() % 10) - 1);
        break;
      default:
        value = RandomNote(random);
        break;
    }
    if (value != current) return value;
  }
}

std::string CheckSettingsText(const std::string& text, const std::vector<std::string>& expected,
                              int inflight, const std::string& inflight_value, bool& took_new) {
  took_new = false;
  // The parse loop relies on this: with a line break at the very end, its find succeeds for each
  // line.
  if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) {
    return "the file does not end with a line break";
  }
  std::map<std::pair<std::string, std::string>, std::string> values;
  std::set<std::string> sections;
  std::string section;
  bool comment_seen = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find("\r\n", pos);
    const std::string line = text.substr(pos, end - pos);
    pos = end + 2;
    if (line.find_first_of("\r\n") != std::string::npos) return "a torn line: " + line;
    if (line == kCommentLine) {
      if (comment_seen) return "the comment is there twice";
      comment_seen = true;
    } else if (!line.empty() && line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      if (!sections.insert(section).second) return "section [" + section + "] twice";
    } else if (const std::size_t equals = line.find('='); equals != std::string::npos) {
      const auto name = std::make_pair(section, line.substr(0, equals));
      if (!values.emplace(name, line.substr(equals + 1)).second) {
        return "key " + name.second + " twice in [" + section + "]";
      }
    } else {
      return "a line that is neither section, key nor comment: " + line.substr(0, 80);
    }
  }
  if (!comment_seen) return "the comment line is lost";
  if (sections != std::set<std::string>{"CB", "Set", "Other"}) return "sections lost or added";
  // The extra one is HandKey. With exactly this many keys and each expected one looked up below, a
  // stray key cannot go unnoticed.
  if (values.size() != StressKeys().size() + 1) return "keys lost or added";
  const auto hand = values.find({"CB", "HandKey"});
  if (hand == values.end() || "HandKey=" + hand->second != kHandKeyLine) {
    return "the hand-written key is lost or changed";
  }
  for (std::size_t i = 0; i < StressKeys().size(); ++i) {
    const StressKey& key = StressKeys()[i];
    const auto found = values.find({key.section, key.key});
    if (found == values.end()) return std::string("key ") + key.key + " lost";
    if (found->second == expected[i]) continue;
    // An `inflight` of -1 equals no index, so then each key must hold its expected value. The old
    // value is tested first, which leaves `took_new` false for it.
    if (static_cast<int>(i) == inflight && found->second == inflight_value) {
      took_new = true;
      continue;
    }
    return std::string("key ") + key.key + " holds \"" + found->second.substr(0, 60) +
           "\", expected \"" + expected[i].substr(0, 60) + "\"" +
           (static_cast<int>(i) == inflight ? " or the value being written" : "");
  }
  return "";
}

}  // namespace kestrune::stress
