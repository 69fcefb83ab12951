/*
 * Compares the code's table of policy keys with two files of the source tree. The README's table
 * is parsed into a map from key to line, and each line must equal the one rebuilt from the code's
 * table, character for character; matched lines are removed, so what remains are keys the code
 * lacks. The example policy file only has to contain each key followed by an equals sign.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "core/settings/policy_keys.h"

namespace kestrune {
namespace {

// A file that cannot be opened reads as an empty string, so the callers have to notice that
// themselves.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string TypeName(PolicyKeyType type) {
  switch (type) {
    case PolicyKeyType::kFlag:
      return "flag";
    case PolicyKeyType::kInteger:
      return "integer";
    case PolicyKeyType::kAction:
      return "action";
    case PolicyKeyType::kTimeOfDay:
      return "time";
    case PolicyKeyType::kWeekdays:
      return "weekdays";
  }
  return "";
}

// The README's row of a key, as the table in the code gives it.
std::string RowOf(const PolicyKeyEntry& row) {
  const std::string range = row.type == PolicyKeyType::kTimeOfDay
                                ? "00:00..23:59"
                                : std::to_string(row.lowest) + ".." + std::to_string(row.highest);
  return "| `" + std::string(row.key) + "` | " + TypeName(row.type) + " | " + range + " | " +
         row.default_text + " | " + row.description_en + " | " + row.description_zh_cn + " |";
}

// The rows of the administrators' table, by key.
std::map<std::string, std::string> ReadmeRows() {
  const std::string readme = ReadFile(std::string(KESTRUNE_SOURCE_DIR) + "/README.md");
  const std::string marker = "<!-- policy keys:";
  const std::size_t start = readme.find(marker);
  EXPECT_NE(start, std::string::npos) << "the README has no policy keys table";
  std::map<std::string, std::string> rows;
  // EXPECT_NE does not stop the function, and substr would throw on npos, so a missing marker
  // gives an empty map.
  if (start == std::string::npos) return rows;
  std::istringstream lines(readme.substr(start));
  std::string line;
  std::getline(lines, line);  // the marker
  while (std::getline(lines, line) && !line.empty()) {
    if (line.rfind("| `", 0) != 0) continue;
    const std::size_t end = line.find('`', 3);
    // The key starts at offset 3, behind the opening bar, blank and backtick. For a key Abc the
    // closing backtick is at 6, and substr(3, 3) gives the name.
    rows[line.substr(3, end - 3)] = line;
  }
  return rows;
}

TEST(PolicyDocsTest, TheReadmeTableIsTheCodesTableBothWays) {
  std::map<std::string, std::string> rows = ReadmeRows();
  for (const PolicyKeyEntry& row : PolicyKeys()) {
    const auto found = rows.find(row.key);
    if (found == rows.end()) {
      ADD_FAILURE() << row.key << " is missing from the README's table; its row:\n" << RowOf(row);
      continue;
    }
    EXPECT_EQ(found->second, RowOf(row));
    // Removing each matched row leaves only the README's surplus keys for the loop below.
    rows.erase(found);
  }
  for (const auto& [key, line] : rows)
    ADD_FAILURE() << "the README names " << key << ", the code does not";
}

TEST(PolicyDocsTest, TheExamplePolicyFileShowsEveryKey) {
  const std::string example =
      ReadFile(std::string(KESTRUNE_SOURCE_DIR) + "/data/linux/policy.ini.example");
  ASSERT_FALSE(example.empty());
  for (const PolicyKeyEntry& row : PolicyKeys()) {
    EXPECT_NE(example.find(std::string(row.key) + "="), std::string::npos) << row.key;
  }
}

}  // namespace
}  // namespace kestrune
