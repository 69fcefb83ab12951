// Inputs the fuzz targets under fuzz/ found, each kept as a case of its own so
// that the fault cannot come back unnoticed.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/settings/ini_file.h"
#include "tests/support/memory_file_store.h"

namespace kestrune {
namespace {

struct LoneCarriageReturnCase {
  const char* name;
  const char* text;
  const char* other_key;  // a key of [CB] that must keep its value, or null
  const char* other_value;
};

void PrintTo(const LoneCarriageReturnCase& c, std::ostream* os) {
  *os << c.name;
}

// A file whose last line ends in a carriage return with no line feed after it
// (an editor's or a truncated copy's doing). A key added to that line's section
// must get a line of its own, not be glued onto the last line.
class LoneCarriageReturnTest : public ::testing::TestWithParam<LoneCarriageReturnCase> {};

TEST_P(LoneCarriageReturnTest, AddedKeyReadsBackAndTheLastLineKeepsItsValue) {
  const LoneCarriageReturnCase& c = GetParam();
  const std::string after = WriteProfileValue(c.text, "CB", "Warn", "1");

  std::string value;
  ASSERT_TRUE(FindProfileValue(after, "CB", "Warn", value)) << "file: " << after;
  EXPECT_EQ(value, "1");
  if (c.other_key != nullptr) {
    ASSERT_TRUE(FindProfileValue(after, "CB", c.other_key, value));
    EXPECT_EQ(value, c.other_value);
  }
}

INSTANTIATE_TEST_SUITE_P(
    FuzzFindings, LoneCarriageReturnTest,
    ::testing::Values(LoneCarriageReturnCase{"SectionLineOnly", "[CB]\r", nullptr, nullptr},
                      LoneCarriageReturnCase{"AfterCrLfLines", "[CB]\r\nAutoRun=1\r", "AutoRun",
                                             "1"},
                      LoneCarriageReturnCase{"AfterLfLines", "[CB]\nAutoRun=1\r", "AutoRun", "1"},
                      LoneCarriageReturnCase{"TwoCarriageReturns", "[CB]\r\r", nullptr, nullptr}),
    [](const ::testing::TestParamInfo<LoneCarriageReturnCase>& info) { return info.param.name; });

TEST(LoneCarriageReturnFileTest, SavedOptionIsReadBackAtTheNextStart) {
  MemoryFileStore store;
  const std::string path = "/opt/kestrune/Kestrune.ini";
  store.Put(path, "[CB]\r\nAutoRun=1\r");
  IniFile ini(store, path);
  ini.WriteBool("CB", "Warn", true);
  EXPECT_TRUE(ini.ReadBool("CB", "Warn", false)) << "file: " << store.Contents(path);
  EXPECT_EQ(ini.ReadInteger("CB", "AutoRun", 7), 1);
}

}  // namespace
}  // namespace kestrune
