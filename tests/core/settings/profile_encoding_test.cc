// Settings files in UTF-16 and with carriage returns alone as line ends: read
// as the text they hold and written back in their own encoding and line ends.

#include "core/settings/profile_encoding.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/base/error.h"
#include "core/settings/ini_file.h"
#include "tests/support/harness.h"
#include "tests/support/memory_file_store.h"
#include "tests/support/one_character_gbk_codec.h"

namespace kestrune {
namespace {

using namespace std::string_literals;

const std::string kPath = "/opt/kestrune/Kestrune.ini";

// UTF-8 text as UTF-16 bytes with the mark, written out by hand here so
// that the test does not take the module's word for it.
std::string Utf16(const std::u16string& text, bool little) {
  std::string out;
  const auto put = [&](char16_t u) {
    const char high = static_cast<char>(u >> 8);
    const char low = static_cast<char>(u & 0xFF);
    out += little ? low : high;
    out += little ? high : low;
  };
  put(0xFEFF);
  for (char16_t u : text) put(u);
  return out;
}

struct Utf16Case {
  const char* name;
  bool little;
  const ProfileCodec* codec;
};

void PrintTo(const Utf16Case& c, std::ostream* os) {
  *os << c.name;
}

class Utf16FileTest : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16FileTest, ReadsItsTextAndWritesBackInUtf16Only) {
  const Utf16Case& c = GetParam();
  MemoryFileStore store;
  store.Put(kPath, Utf16(u"; kept\r\n[CB]\r\nWarn=1\r\n[Set]\r\nRQ=\u4E2D\U0001F600\r\nFZ=45\r\n",
                         c.little));
  IniFile ini(store, kPath, c.codec);
  EXPECT_TRUE(ini.ReadBool("CB", "Warn", false));
  EXPECT_EQ(ini.ReadInteger("Set", "FZ", 30), 45);
  EXPECT_EQ(ini.ReadString("Set", "RQ", ""), "\xE4\xB8\xAD\xF0\x9F\x98\x80");

  ini.WriteBool("CB", "Warn", false);       // in place
  ini.WriteString("Set", "SJ", "中 8:00");  // a new key, a character of the code page
  ini.WriteInteger("Other", "K", 7);        // a new section
  EXPECT_EQ(store.Contents(kPath),
            Utf16(u"; kept\r\n[CB]\r\nWarn=0\r\n[Set]\r\nRQ=\u4E2D\U0001F600\r\nFZ=45\r\n"
                  u"SJ=\u4E2D 8:00\r\n[Other]\r\nK=7\r\n",
                  c.little));
  EXPECT_EQ(ini.ReadString("Set", "SJ", ""), "中 8:00");
}

const GbkForOneCharacter kGbk;

INSTANTIATE_TEST_SUITE_P(Files, Utf16FileTest,
                         ::testing::Values(Utf16Case{"LittleEndian", true, nullptr},
                                           Utf16Case{"BigEndian", false, nullptr},
                                           Utf16Case{"LittleEndianWithTheAnsiCodec", true, &kGbk}),
                         [](const ::testing::TestParamInfo<Utf16Case>& info) {
                           return info.param.name;
                         });

// Bytes that are no UTF-16 would not survive a rewrite: the values still
// read, but a write is refused with the usual error and the file stays.
TEST(Utf16FileTest, AFileThatIsNoCleanUtf16IsReadButNotRewritten) {
  const std::string good = Utf16(u"[CB]\r\nWarn=1\r\n", true);
  const std::string lone_surrogate =
      Utf16(u"[CB]\r\nWarn=1\r\nX=", true) + std::string("\x00\xD8", 2);
  for (const std::string& bytes : {good + "x", lone_surrogate}) {
    MemoryFileStore store;
    store.Put(kPath, bytes);
    IniFile ini(store, kPath);
    EXPECT_TRUE(ini.ReadBool("CB", "Warn", false));
    try {
      ini.WriteInteger("Set", "FZ", 45);
      ADD_FAILURE() << "no error raised";
    } catch (const WriteError& e) {
      EXPECT_STREQ(e.what(), ("Unable to write to " + kPath).c_str());
    }
    EXPECT_EQ(store.Contents(kPath), bytes);
  }
}

TEST(ProfileEncodingTest, OnlyAUtf16MarkMakesAUtf16File) {
  EXPECT_EQ(DecodeProfile("\xFF\xFE[\0"s).encoding, ProfileEncoding::kUtf16LittleEndian);
  EXPECT_EQ(DecodeProfile("\xFE\xFF\0["s).encoding, ProfileEncoding::kUtf16BigEndian);
  const std::string eight_bit_files[] = {"", "\xEF\xBB\xBF[CB]\r\n", "[CB]\r\n", "\xFF", "\xFE"};
  for (const std::string& eight_bit : eight_bit_files) {
    const DecodedProfile decoded = DecodeProfile(eight_bit);
    EXPECT_EQ(decoded.encoding, ProfileEncoding::kEightBit) << eight_bit;
    EXPECT_EQ(decoded.text, eight_bit);
  }
}

// The whole program on a file it did not write: its options are read, and a
// change is saved in the file's own encoding and line ends.
struct ForeignFile {
  const char* name;
  std::string bytes;
  ProfileEncoding encoding;
  const char* line_break;
};

void PrintTo(const ForeignFile& c, std::ostream* os) {
  *os << c.name;
}

class ForeignSettingsFileTest : public ::testing::TestWithParam<ForeignFile> {};

TEST_P(ForeignSettingsFileTest, TheProgramReadsItAndSavesInTheSameForm) {
  const ForeignFile& c = GetParam();
  Harness h;
  h.PutIni(c.bytes);
  h.Start();
  h.program->ShowAtStart(/*in_tray=*/false);
  ASSERT_TRUE(h.dialogs.log.empty()) << h.dialogs.log.front();
  EXPECT_FALSE(h.form->settings.date_mode);
  EXPECT_EQ(h.form->settings.minutes, 45);
  EXPECT_EQ(h.form->settings.action, ActionKind::kSuspend);
  EXPECT_TRUE(h.form->warn_box.Checked());

  h.form->Dispatch([&] { h.form->warn_box.UserToggle(); });
  h.form->Dispatch([&] { h.form->repeat_box.UserToggle(); });
  ASSERT_TRUE(h.dialogs.log.empty()) << h.dialogs.log.front();
  const DecodedProfile saved = DecodeProfile(h.Ini());
  EXPECT_EQ(saved.encoding, c.encoding);
  const std::string lb = c.line_break;
  EXPECT_EQ(saved.text, "[CB]" + lb + "RBFS=0" + lb + "Warn=0" + lb + "CBCF=1" + lb + "[Set]" + lb +
                            "FZ=45" + lb + "SD=5" + lb);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ForeignSettingsFileTest,
    ::testing::Values(
        ForeignFile{"Utf16", Utf16(u"[CB]\r\nRBFS=0\r\nWarn=1\r\n[Set]\r\nFZ=45\r\nSD=5\r\n", true),
                    ProfileEncoding::kUtf16LittleEndian, "\r\n"},
        ForeignFile{"CarriageReturnsOnly", "[CB]\rRBFS=0\rWarn=1\r[Set]\rFZ=45\rSD=5\r",
                    ProfileEncoding::kEightBit, "\r"}),
    [](const ::testing::TestParamInfo<ForeignFile>& info) { return info.param.name; });

}  // namespace
}  // namespace kestrune
