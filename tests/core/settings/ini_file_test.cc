/*
 * Checks the parsing and rewriting of a settings file at two levels. Tables of cases drive the
 * text functions, which take a whole file as a string: one reads a number, one finds a value, one
 * returns the text with a value changed. The later tests go through IniFile over a
 * MemoryFileStore, where a read looks the key up in the stored text and a write puts the edited
 * text back, so the store's contents can be compared exactly. They cover fallbacks, the length
 * limit, refused writes and character conversion.
 */
#include "core/settings/ini_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/base/error.h"
#include "tests/support/memory_file_store.h"
#include "tests/support/one_character_gbk_codec.h"

namespace kestrune {
namespace {

const std::string kPath = "/opt/kestrune/Kestrune.ini";

struct IntegerCase {
  const char* text;
  std::int32_t expected;
};

// No case expects 77 as a parsed number, so a result of 77 shows that the text was refused.
constexpr std::int32_t kFallback = 77;

class ParseProfileIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ParseProfileIntegerTest, ReadsValueOrFallsBack) {
  const IntegerCase& c = GetParam();
  EXPECT_EQ(ParseProfileInteger(c.text, kFallback), c.expected) << "text: \"" << c.text << "\"";
}

// A leading space, one sign and one prefix may precede the digits, which must run to the very end:
// " -x1f" is -31, while "42 " and "- 5" are refused. Hexadecimal is limited by value and not by
// digit count, so 0x000000001 is 1 but 0x100000000 is refused. $FFFFFFFF wraps to -1, which the
// minus sign turns into 1; negating 0x80000000 gives the same 32 bits again.
INSTANTIATE_TEST_SUITE_P(
    Values, ParseProfileIntegerTest,
    ::testing::Values(
        IntegerCase{"30", 30}, IntegerCase{"2", 2}, IntegerCase{"-1", -1}, IntegerCase{"+15", 15},
        IntegerCase{"007", 7}, IntegerCase{" 42", 42}, IntegerCase{"0x1E", 30},
        IntegerCase{"0X1e", 30}, IntegerCase{"$1e", 30}, IntegerCase{"x1E", 30},
        IntegerCase{"X1E", 30}, IntegerCase{"-0x10", -16}, IntegerCase{"+$10", 16},
        IntegerCase{" -x1f", -31}, IntegerCase{"0x000000001", 1},
        IntegerCase{"2147483647", INT32_MAX}, IntegerCase{"-2147483648", INT32_MIN},
        // Hexadecimal takes all 32 bits and wraps; a sign applies to the result.
        IntegerCase{"0xFFFFFFFF", -1}, IntegerCase{"0x80000000", INT32_MIN},
        IntegerCase{"-$FFFFFFFF", 1}, IntegerCase{"-0x80000000", INT32_MIN},
        // Everything below is not an integer of the file.
        IntegerCase{"", kFallback}, IntegerCase{"true", kFallback}, IntegerCase{"yes", kFallback},
        IntegerCase{"12a", kFallback}, IntegerCase{"1e3", kFallback},
        IntegerCase{"2147483648", kFallback}, IntegerCase{"-2147483649", kFallback},
        IntegerCase{"99999999999999999999", kFallback}, IntegerCase{"0x100000000", kFallback},
        IntegerCase{"0x", kFallback}, IntegerCase{"$", kFallback}, IntegerCase{"-", kFallback},
        IntegerCase{"+-1", kFallback}, IntegerCase{"- 5", kFallback},
        IntegerCase{"0x-5", kFallback}, IntegerCase{"0x1G", kFallback},
        IntegerCase{"$ 1", kFallback}, IntegerCase{"42 ", kFallback},
        IntegerCase{"\t42", kFallback}, IntegerCase{"4 2", kFallback}));

// The name becomes part of the test's name, so it has to be unique in its table and made of
// letters, digits or underscores. The value is compared only where found is true.
struct LookupCase {
  const char* name;
  const char* text;
  const char* section;
  const char* key;
  bool found;
  const char* value;
};

class FindProfileValueTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(FindProfileValueTest, FindsWhatWindowsWouldRead) {
  const LookupCase& c = GetParam();
  // Starts as text that no case expects, so EmptyValue passes only if the call really stores an
  // empty string.
  std::string value = "untouched";
  EXPECT_EQ(FindProfileValue(c.text, c.section, c.key, value), c.found);
  if (c.found) {
    EXPECT_EQ(value, c.value);
  }
}

// The value begins after the first equals sign, is trimmed and loses one pair of quotes at most:
// K="" padded "" keeps its inner quotes and the blanks within them. The search ends with the first
// section of the name, so a K in a second [S] is not found.
INSTANTIATE_TEST_SUITE_P(
    Texts, FindProfileValueTest,
    ::testing::Values(
        LookupCase{"IgnoresCase", "[cb]\r\nautorun=1\r\n", "CB", "AutoRun", true, "1"},
        LookupCase{"TrimsBlanks", "  [ Set ]  \r\n \t FZ  =  45 \t \r\n", "Set", "FZ", true, "45"},
        LookupCase{"StripsOneQuotePair", "[S]\nK=\"\" padded \"\"\n", "S", "K", true,
                   "\" padded \""},
        LookupCase{"LoneQuoteStays", "[S]\nK=\"\n", "S", "K", true, "\""},
        LookupCase{"EmptyValue", "[S]\nK=\n", "S", "K", true, ""},
        LookupCase{"ValueKeepsEquals", "[S]\nK=a=b\n", "S", "K", true, "a=b"},
        LookupCase{"LastLineUnterminated", "[S]\r\nK=v", "S", "K", true, "v"},
        LookupCase{"ByteOrderMark", "\xEF\xBB\xBF[S]\nK=v\n", "S", "K", true, "v"},
        LookupCase{"FirstDuplicateKey", "[S]\nK=1\nK=2\n", "S", "K", true, "1"},
        LookupCase{"FirstDuplicateSection", "[S]\nA=1\n[S]\nK=2\n", "S", "K", false, ""},
        LookupCase{"OtherSectionsKey", "[A]\nK=1\n[B]\nL=2\n", "B", "K", false, ""},
        LookupCase{"KeyBeforeAnySection", "K=1\n[S]\n", "S", "K", false, ""},
        LookupCase{"CommentIsNoKey", "[S]\n;K=1\n", "S", "K", false, ""},
        LookupCase{"UnclosedHeaderIsNoSection", "[S\nK=1\n", "S", "K", false, ""},
        LookupCase{"NoSuchSection", "[A]\nK=1\n", "S", "K", false, ""},
        LookupCase{"EmptyText", "", "S", "K", false, ""},
        // A carriage return alone ends a line, as old Mac editors write them.
        LookupCase{"CarriageReturnLines", "[CB]\rWarn=1\r[Set]\rFZ=45", "Set", "FZ", true, "45"},
        LookupCase{"MixedLineEnds", "[CB]\rWarn=1\r\n[Set]\nFZ=45\r", "CB", "Warn", true, "1"}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return info.param.name; });

struct EditCase {
  const char* name;
  const char* before;
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};

class WriteProfileValueTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(WriteProfileValueTest, ChangesOnlyTheKey) {
  const EditCase& c = GetParam();
  const std::string after = WriteProfileValue(c.before, c.section, c.key, c.value);
  EXPECT_EQ(after, c.after);
  std::string read_back;
  // Reading the result back ties the two functions together: the writer has to put the key where
  // the lookup finds it, for instance in the first of two sections of the same name.
  ASSERT_TRUE(FindProfileValue(after, c.section, c.key, read_back));
  EXPECT_EQ(read_back, c.value);
}

// New lines take the line end the file already uses, and CR LF where it has none, as for "[CB]". A
// replacement keeps the line up to the old value, with the file's own spelling of the key, and
// drops the blanks after it: "  FZ = 30  " becomes "  FZ = 45". A new key goes after the last line
// of its section that is not blank; an unterminated last line is closed first, or the new text
// would run into it.
INSTANTIATE_TEST_SUITE_P(
    Edits, WriteProfileValueTest,
    ::testing::Values(
        EditCase{"NewFileUsesCrLf", "", "CB", "AutoRun", "1", "[CB]\r\nAutoRun=1\r\n"},
        EditCase{"ReplacesInPlace",
                 "; kept\r\n[CB]\r\nAutoRun=0\r\nWarn=1\r\n\r\n[Set]\r\nFZ=30\r\n", "cb", "AUTORUN",
                 "1", "; kept\r\n[CB]\r\nAutoRun=1\r\nWarn=1\r\n\r\n[Set]\r\nFZ=30\r\n"},
        EditCase{"ReplaceKeepsBlanksAndOddLines", "[Set]\r\n  FZ = 30  \r\nodd line\r\n", "Set",
                 "FZ", "45", "[Set]\r\n  FZ = 45\r\nodd line\r\n"},
        EditCase{"ReplaceWithEmpty", "[Set]\nRQ=2024-01-01\nSJ=1\n", "Set", "RQ", "",
                 "[Set]\nRQ=\nSJ=1\n"},
        EditCase{"AppendsKeyBeforeBlankLines", "[CB]\r\nAutoRun=0\r\n\r\n[Set]\r\nFZ=30\r\n", "CB",
                 "Warn", "1", "[CB]\r\nAutoRun=0\r\nWarn=1\r\n\r\n[Set]\r\nFZ=30\r\n"},
        EditCase{"AppendsKeyToBareHeader", "[CB]", "CB", "Warn", "0", "[CB]\r\nWarn=0\r\n"},
        EditCase{"AppendsKeyAfterUnterminatedLine", "[Set]\r\nFZ=30", "Set", "SD", "1",
                 "[Set]\r\nFZ=30\r\nSD=1\r\n"},
        EditCase{"KeepsLf", "[CB]\nA=1\n", "CB", "B", "2", "[CB]\nA=1\nB=2\n"},
        EditCase{"AppendsSection", "[CB]\r\nAutoRun=0\r\n", "Set", "RQ", "x",
                 "[CB]\r\nAutoRun=0\r\n[Set]\r\nRQ=x\r\n"},
        // A file of carriage returns alone gets its new lines the same way.
        EditCase{"CarriageReturnFileReplaces", "[CB]\rWarn=0\r[Set]\rFZ=30\r", "Set", "FZ", "45",
                 "[CB]\rWarn=0\r[Set]\rFZ=45\r"},
        EditCase{"CarriageReturnFileAppendsKey", "[CB]\rWarn=0\r[Set]\rFZ=30\r", "CB", "AutoRun",
                 "1", "[CB]\rWarn=0\rAutoRun=1\r[Set]\rFZ=30\r"},
        EditCase{"CarriageReturnFileAppendsSection", "[CB]\rWarn=0", "Set", "SD", "2",
                 "[CB]\rWarn=0\r[Set]\rSD=2\r"},
        EditCase{"AppendsSectionAfterUnterminatedLine", "[CB]\nA=1", "Set", "RQ", "x",
                 "[CB]\nA=1\n[Set]\nRQ=x\n"},
        EditCase{"AppendsSectionAfterByteOrderMark", "\xEF\xBB\xBF", "CB", "A", "1",
                 "\xEF\xBB\xBF[CB]\r\nA=1\r\n"},
        EditCase{"WritesFirstDuplicateSection", "[CB]\nA=1\n[CB]\nB=2\n", "CB", "B", "3",
                 "[CB]\nA=1\nB=3\n[CB]\nB=2\n"},
        EditCase{"KeepsForeignBytes", "[Set]\r\nRQ=\xC8\xD5\r\n\x80\xFF\r\n", "Set", "FZ", "5",
                 "[Set]\r\nRQ=\xC8\xD5\r\n\x80\xFF\r\nFZ=5\r\n"}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

// GoogleTest builds a new fixture for each test, so no text carries over from one to the next.
// store_ has to stay declared before profile_, because members are initialized in order of
// declaration and profile_ is built from it.
class ProfileFileTest : public ::testing::Test {
 protected:
  MemoryFileStore store_;
  IniFile profile_{store_, kPath};
};

TEST_F(ProfileFileTest, MissingFileSectionOrKeyGivesFallback) {
  EXPECT_EQ(profile_.ReadString("Set", "RQ", "today"), "today");
  EXPECT_EQ(profile_.ReadInteger("Set", "FZ", 30), 30);
  EXPECT_TRUE(profile_.ReadBool("CB", "RBFS", true));
  EXPECT_FALSE(store_.Exists(kPath));  // reading creates nothing

  store_.Put(kPath, "[CB]\r\nWarn=1\r\n");
  EXPECT_EQ(profile_.ReadString("Set", "RQ", "today"), "today");
  EXPECT_EQ(profile_.ReadString("CB", "AutoRun", "none"), "none");
}

// An empty value counts as found, so the text comes back as "". For a number the empty text is no
// integer, and the fallback applies after all.
TEST_F(ProfileFileTest, EmptyValueIsNotTheFallback) {
  store_.Put(kPath, "[Set]\r\nRQ=\r\nFZ=\r\n");
  EXPECT_EQ(profile_.ReadString("Set", "RQ", "today"), "");
  EXPECT_EQ(profile_.ReadInteger("Set", "FZ", 30), 30);
}

struct BoolCase {
  const char* value;
  bool fallback;
  bool expected;
};

class ProfileBoolTest : public ::testing::TestWithParam<BoolCase> {};

TEST_P(ProfileBoolTest, ReadsIntegerAsTruth) {
  const BoolCase& c = GetParam();
  MemoryFileStore store;
  store.Put(kPath, std::string("[CB]\r\nKey=") + c.value + "\r\n");
  EXPECT_EQ(IniFile(store, kPath).ReadBool("CB", "Key", c.fallback), c.expected)
      << "value: \"" << c.value << "\"";
}

// For the numbers the fallback is the opposite of the expected result, so a pass cannot come from
// the fallback. Words are not read as truth values: "true" with a false fallback gives false.
INSTANTIATE_TEST_SUITE_P(Values, ProfileBoolTest,
                         ::testing::Values(BoolCase{"1", false, true}, BoolCase{"0", true, false},
                                           BoolCase{"2", false, true}, BoolCase{"-1", false, true},
                                           BoolCase{"0x0", true, false},
                                           BoolCase{"true", false, false},
                                           BoolCase{"yes", true, true}, BoolCase{"", true, true},
                                           BoolCase{"", false, false}));

TEST_F(ProfileFileTest, ValueIsCutToItsFirst2047Characters) {
  store_.Put(kPath,
             "[Set]\r\nA=" + std::string(3000, 'a') + "\r\nB=" + std::string(2047, 'b') + "\r\n");
  EXPECT_EQ(profile_.ReadString("Set", "A", ""), std::string(2047, 'a'));
  EXPECT_EQ(profile_.ReadString("Set", "B", ""), std::string(2047, 'b'));

  // Characters, not bytes: a multi-byte character is never split.
  std::string wide;
  // 2100 characters of three bytes each make 6300 bytes, of which 2047 * 3 = 6141 must come back.
  // A cut at 2047 bytes would keep 682 characters and one stray byte.
  for (int i = 0; i < 2100; ++i) wide += "\xE4\xB8\xAD";  // U+4E2D
  store_.Put(kPath, "[Set]\r\nC=" + wide + "\r\n");
  EXPECT_EQ(profile_.ReadString("Set", "C", ""), wide.substr(0, 2047 * 3));
}

// The writes alternate between the sections: RBFS arrives when [Set] already exists and still has
// to land inside [CB], and the second AutoRun has to change its line in place instead of adding
// another.
TEST_F(ProfileFileTest, KeysStandInOrderOfFirstWrite) {
  profile_.WriteBool("CB", "AutoRun", true);
  profile_.WriteString("Set", "RQ", "2024/5/1");
  profile_.WriteBool("CB", "RBFS", false);
  profile_.WriteInteger("Set", "FZ", -45);
  profile_.WriteBool("CB", "AutoRun", false);
  EXPECT_EQ(store_.Contents(kPath),
            "[CB]\r\nAutoRun=0\r\nRBFS=0\r\n[Set]\r\nRQ=2024/5/1\r\nFZ=-45\r\n");
  EXPECT_EQ(profile_.ReadInteger("Set", "FZ", 0), -45);
  EXPECT_FALSE(profile_.ReadBool("CB", "RBFS", true));
}

TEST_F(ProfileFileTest, RefusedWriteRaisesAndKeepsTheOldFile) {
  const std::string old_text = "[Set]\r\nFZ=30\r\n";
  store_.Put(kPath, old_text);
  store_.set_fail_writes(true);
  try {
    profile_.WriteInteger("Set", "FZ", 45);
    // Reached only if the write raised nothing. FAIL() also leaves the test, so the checks below
    // are then skipped.
    FAIL() << "no error raised";
  } catch (const WriteError& e) {
    EXPECT_STREQ(e.what(), "Unable to write to /opt/kestrune/Kestrune.ini");
  }
  EXPECT_EQ(store_.Contents(kPath), old_text);

  // Nothing is remembered: the next write tries again and succeeds.
  store_.set_fail_writes(false);
  profile_.WriteInteger("Set", "FZ", 45);
  EXPECT_EQ(store_.Contents(kPath), "[Set]\r\nFZ=45\r\n");
}

TEST_F(ProfileFileTest, EveryWriteReachesTheStoreEvenWhenUnchanged) {
  // A read-only file has to report every attempt, not only changes.
  store_.Put(kPath, "[CB]\r\nWarn=1\r\n");
  store_.set_fail_writes(true);
  // The value written equals the stored one, so a writer that skipped unchanged values would raise
  // nothing and leave the count at 0.
  EXPECT_THROW(profile_.WriteBool("CB", "Warn", true), KestruneError);
  EXPECT_EQ(store_.write_attempts(), 1);
}

// An IniFile that kept the text of its first read would return 30 the second time, and its write
// would drop the line SD=2 added in between.
TEST_F(ProfileFileTest, EachCallReadsTheFileAfresh) {
  store_.Put(kPath, "[Set]\r\nFZ=30\r\n");
  EXPECT_EQ(profile_.ReadInteger("Set", "FZ", 0), 30);
  store_.Put(kPath, "[Set]\r\nFZ=31\r\nSD=2\r\n");  // edited by hand meanwhile
  EXPECT_EQ(profile_.ReadInteger("Set", "FZ", 0), 31);
  profile_.WriteInteger("Set", "FZ", 40);
  EXPECT_EQ(store_.Contents(kPath), "[Set]\r\nFZ=40\r\nSD=2\r\n");
}

// The store must hold the codec's bytes, D6 D0 for U+4E2D, while the caller sees UTF-8 both ways.
// The contents are checked as well as the value read, since a write and a read that both skipped
// the codec would still agree with each other.
TEST(ProfileCodecTest, ValuesAreConvertedOnTheWayInAndOut) {
  MemoryFileStore store;
  GbkForOneCharacter codec;
  IniFile profile(store, kPath, &codec);
  profile.WriteString("Set", "SJ", "\xE4\xB8\xAD 10:00");
  EXPECT_EQ(store.Contents(kPath), "[Set]\r\nSJ=\xD6\xD0 10:00\r\n");
  EXPECT_EQ(profile.ReadString("Set", "SJ", ""), "\xE4\xB8\xAD 10:00");
}

}  // namespace
}  // namespace kestrune
