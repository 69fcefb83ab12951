#include "os/windows/ansi_profile_codec.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/support/memory_file_store.h"

namespace kestrune {
namespace {

const char kZhong[] = "\xE4\xB8\xAD";  // U+4E2D in UTF-8
const char kEAcute[] = "\xC3\xA9";     // U+00E9 in UTF-8

TEST(AnsiProfileCodecTest, AsciiPassesUnchanged) {
  AnsiProfileCodec codec;
  const std::string text = "2024/5/1 10:00:00 [CB] AutoRun=1";
  EXPECT_EQ(codec.ToFile(text), text);
  EXPECT_EQ(codec.FromFile(text), text);
  EXPECT_EQ(codec.ToFile(""), "");
}

// The bytes depend on the system's code page; the two that matter most are
// checked when the machine runs them (under Wine, LC_ALL=zh_CN.UTF-8 gives 936).
TEST(AnsiProfileCodecTest, ConvertsToTheSystemCodePage) {
  AnsiProfileCodec codec;
  std::string utf8;
  std::string ansi;
  switch (GetACP()) {
    case 936:
      utf8 = std::string(kZhong) + "1";
      ansi = std::string("\xD6\xD0") + "1";
      break;
    case 1252:
      utf8 = std::string(kEAcute) + "1";
      ansi = std::string("\xE9") + "1";
      break;
    default:
      GTEST_SKIP() << "no sample for code page " << GetACP();
  }
  EXPECT_EQ(codec.ToFile(utf8), ansi);
  EXPECT_EQ(codec.FromFile(ansi), utf8);

  MemoryFileStore store;
  IniFile profile(store, "C:\\Kestrune\\Kestrune.ini", &codec);
  profile.WriteString("Set", "RQ", utf8);
  EXPECT_EQ(store.Contents("C:\\Kestrune\\Kestrune.ini"), "[Set]\r\nRQ=" + ansi + "\r\n");
  EXPECT_EQ(profile.ReadString("Set", "RQ", ""), utf8);
}

}  // namespace
}  // namespace kestrune
