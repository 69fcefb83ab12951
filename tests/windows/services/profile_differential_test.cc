// The same reads and writes done with the program's profile module and with
// the system's private-profile functions (GetPrivateProfileStringA /
// WritePrivateProfileStringA) give the same values and the same file.
//
// Intended difference: the module writes a whole new file and renames it
// over the old one (MoveFileExW), where the system rewrites the file in place;
// the bytes that result are the same.

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "core/settings/file_store.h"
#include "core/settings/ini_file.h"
#include "os/windows/ansi_profile_codec.h"
#include "os/windows/utf16.h"

namespace kestrune {
namespace {

// The pointers are borrowed, so text that is not a literal must outlive the Write.
struct Write {
  const char* section;
  const char* key;
  const char* value;  // UTF-8
};

// The fallback is what a read gives when the section or the key is absent.
struct Read {
  const char* section;
  const char* key;
  const char* fallback;
};

// Converts in two calls, the first to learn the size. The length is passed explicitly, so no
// terminating NUL ends up in the result, and empty text returns early because the conversion fails
// on a length of zero.
std::string ToAnsi(const std::string& utf8) {
  const std::wstring wide = Utf8ToWide(utf8);
  if (wide.empty()) return std::string();
  const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), ansi.data(), size,
                      nullptr, nullptr);
  return ansi;
}

// The reverse of ToAnsi, so that values read through the system compare as UTF-8 with those from
// IniFile.
std::string FromAnsi(const std::string& ansi) {
  if (ansi.empty()) return std::string();
  const int size =
      MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), size);
  return WideToUtf8(wide);
}

// Keeps two files side by side: ours_ is touched through IniFile, system_ through the Windows
// functions. A test applies the same steps to both, then compares the raw bytes and the values
// read back.
class ProfileDifferentialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW ends its path with a backslash, so none is added. The process ID and test name
    // keep runs apart, and the full path matters because the profile functions look for a bare
    // file name in the Windows folder.
    dir_ = WideToUtf8(temp) + "kestrune-profile-" + std::to_string(GetCurrentProcessId()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    CreateDirectoryW(Utf8ToWide(dir_).c_str(), nullptr);
    ours_ = dir_ + "\\ours.ini";
    system_ = dir_ + "\\system.ini";
  }
  void TearDown() override {
    // Let the system drop its cached copy before the file goes.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, ToAnsi(system_).c_str());
    DeleteFileW(Utf8ToWide(ours_).c_str());
    DeleteFileW(Utf8ToWide(system_).c_str());
    RemoveDirectoryW(Utf8ToWide(dir_).c_str());
  }

  // Both files start from identical bytes, so a later difference comes from the writes alone.
  void Seed(const std::string& bytes) {
    ASSERT_TRUE(SystemFileStore().ReplaceAtomically(ours_, bytes));
    ASSERT_TRUE(SystemFileStore().ReplaceAtomically(system_, bytes));
  }

  void WriteBoth(const Write& write) {
    // A new IniFile for each operation, so nothing held in the object carries over from one write
    // to the next.
    IniFile(SystemFileStore(), ours_, &codec_).WriteString(write.section, write.key, write.value);
    ASSERT_TRUE(WritePrivateProfileStringA(write.section, write.key, ToAnsi(write.value).c_str(),
                                           ToAnsi(system_).c_str()));
    // Releasing TIniFile flushes: the system's cache goes to the disk.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, ToAnsi(system_).c_str());
  }

  std::string ReadOurs(const Read& read) {
    return IniFile(SystemFileStore(), ours_, &codec_)
        .ReadString(read.section, read.key, read.fallback);
  }

  // The buffer of 2048 bytes leaves room for 2047 and the NUL; the system cuts longer values to
  // fit. The returned length leaves out the NUL, so it gives the exact bytes to convert.
  std::string ReadSystem(const Read& read) {
    std::vector<char> buffer(2048);
    const DWORD length = GetPrivateProfileStringA(
        read.section, read.key, ToAnsi(read.fallback).c_str(), buffer.data(),
        static_cast<DWORD>(buffer.size()), ToAnsi(system_).c_str());
    return FromAnsi(std::string(buffer.data(), length));
  }

  // The marker keeps a missing file distinct from an empty one, though two missing files compare
  // equal.
  std::string Bytes(const std::string& path) {
    return SystemFileStore().Read(path).value_or("<no file>");
  }

  void ExpectSameReads(const std::vector<Read>& reads) {
    for (const Read& read : reads) {
      EXPECT_EQ(ReadOurs(read), ReadSystem(read)) << read.section << "/" << read.key;
    }
  }

  AnsiProfileCodec codec_;
  std::string dir_;
  std::string ours_;
  std::string system_;
};

// The program's own keys, in the order a session writes them.
const std::vector<Write> kSessionWrites = {
    {"CB", "RBFS", "0"},       {"Set", "FZ", "1"},     {"Set", "SD", "2"},
    {"CB", "Warn", "1"},       {"CB", "AutoRun", "1"}, {"Set", "RQ", "2026/12/16"},
    {"Set", "SJ", "23:59:58"}, {"Set", "FZ", "10000"}, {"CB", "RBFS", "1"},
    {"cb", "WARN", "0"},       {"SET", "sd", "6"},     {"CB", "CBCF", "1"},
};

// Lower-case cb/autorun checks that names match without regard to case. Set/Missing lacks the key
// and Nowhere/FZ the section, so both give the fallback even though FZ exists under Set.
const std::vector<Read> kSessionReads = {
    {"CB", "AutoRun", "0"},  {"CB", "RBFS", "1"},
    {"CB", "CBCF", "0"},     {"Set", "RQ", "today"},
    {"Set", "SJ", "now"},    {"Set", "FZ", "30"},
    {"Set", "SD", "1"},      {"CB", "Warn", "0"},
    {"cb", "autorun", ""},   {"Set", "Missing", "fallback"},
    {"Nowhere", "FZ", "30"},
};

TEST_F(ProfileDifferentialTest, ASessionFromNoFileGivesTheSameValuesAndBytes) {
  ExpectSameReads(kSessionReads);  // no file yet: every fallback
  for (const Write& write : kSessionWrites) {
    SCOPED_TRACE(std::string(write.section) + "/" + write.key + "=" + write.value);
    WriteBoth(write);
    // Compared after each write, so a failure names the first write at which the files part.
    EXPECT_EQ(Bytes(ours_), Bytes(system_));
  }
  // Pins the layout itself, not just agreement. A rewritten key keeps its place and first
  // spelling: CB/Warn=1 followed by cb/WARN=0 leaves Warn=0 in second position. A new key joins
  // the end of its own section, so CBCF lands under [CB] although [Set] already follows.
  EXPECT_EQ(Bytes(system_),
            "[CB]\r\nRBFS=1\r\nWarn=0\r\nAutoRun=1\r\nCBCF=1\r\n[Set]\r\nFZ=10000\r\nSD=6\r\n"
            "RQ=2026/12/16\r\nSJ=23:59:58\r\n");
  ExpectSameReads(kSessionReads);
}

// Where the code page lacks a character, ToAnsi puts a substitute in its place, and the byte
// comparison holds codec_ to the same result.
TEST_F(ProfileDifferentialTest, ChineseTextsTravelInTheAnsiCodePage) {
  const Write write{"Set", "RQ", "2026年12月16日"};
  WriteBoth(write);
  EXPECT_EQ(Bytes(ours_), Bytes(system_));
  ExpectSameReads({{"Set", "RQ", ""}});
}

// The seed has [CB] twice, with Warn only in the second. The test does not say which answer is
// right, only that both sides agree on reading it and on where later writes go. FZ=0x1E is
// compared as text, not as a number.
TEST_F(ProfileDifferentialTest, AFileWrittenByTheOldProgramReadsTheSame) {
  // As the private-profile functions leave it, with CRLF line ends.
  Seed(
      "[CB]\r\nAutoRun=1\r\nRBFS=0\r\nCBCF=2\r\n[Set]\r\nRQ=2026/12/16\r\nSJ=8:05:00\r\n"
      "FZ=0x1E\r\nSD=7\r\n[CB]\r\nWarn=1\r\n");
  ExpectSameReads(kSessionReads);
  ExpectSameReads({{"CB", "Warn", "0"}});
  for (const Write& write : kSessionWrites) {
    SCOPED_TRACE(std::string(write.section) + "/" + write.key + "=" + write.value);
    WriteBoth(write);
    EXPECT_EQ(Bytes(ours_), Bytes(system_));
  }
  ExpectSameReads(kSessionReads);
}

// Of the 3000 digits ReadSystem can return 2047, so ReadOurs must stop at the same length.
TEST_F(ProfileDifferentialTest, LongValuesAreCutAlike) {
  const std::string long_value(3000, '7');
  // long_value owns the text that write points to, so it has to stay in scope until WriteBoth is
  // done.
  const Write write{"Set", "FZ", long_value.c_str()};
  WriteBoth(write);
  EXPECT_EQ(Bytes(ours_), Bytes(system_));
  ExpectSameReads({{"Set", "FZ", "30"}});
}

}  // namespace
}  // namespace kestrune
