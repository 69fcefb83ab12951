/*
 * Checks a size-limited log through the bytes it leaves on disk. Each test that reads a log back
 * takes an unused folder name, writes through a log driven by a fake clock, and compares whole
 * files, so stamps and line ends must match exactly. The remaining tests cover an unwritable path
 * and the naming of the previous file.
 */
#include "windows/services/rotating_file_log.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "os/windows/utf16.h"
#include "tests/support/fake_clock.h"

namespace kestrune {
namespace {

// Only makes up the name and creates nothing. The counter keeps two calls within one clock tick
// apart.
std::string FreshFolder() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  static int made = 0;
  return WideToUtf8(temp) + "kestrune-log-" + std::to_string(GetTickCount64()) + "-" +
         std::to_string(++made) + "\\";
}

// The file's bytes; "<none>" when there is no file.
std::string Contents(const std::string& path) {
  // Sharing only reads makes this open fail while another handle has the file open for writing, so
  // the log must have closed its file after each write.
  const HANDLE file = CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<none>";
  std::string bytes;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
    bytes.append(buffer, read);
  CloseHandle(file);
  return bytes;
}

TEST(RotatingFileLogTest, WritesStampedLinesAndMakesItsFolder) {
  // Settings under %APPDATA% whose folder is not made yet.
  const std::string path = FreshFolder() + "Kestrune\\Kestrune.log";
  FakeClock clock(2026, 12, 15, 23, 30, 0, 700);
  RotatingFileLog log(path, clock);
  log.Write("armed: 关机 at 2026-12-15 23:45:00");
  // 900,000 ms is 15 minutes, which moves the stamp from 23:30:00 to 23:45:00.
  clock.AdvanceMs(15 * 60000);
  log.Write("refused: 关机: ExitWindowsEx: Access is denied. (5)");
  EXPECT_EQ(Contents(path),
            "2026-12-15 23:30:00 armed: 关机 at 2026-12-15 23:45:00\r\n"
            "2026-12-15 23:45:00 refused: 关机: ExitWindowsEx: Access is denied. (5)\r\n");
}

TEST(RotatingFileLogTest, AFullFileBecomesThePreviousOneAndOnlyOneIsKept) {
  const std::string folder = FreshFolder();
  CreateDirectoryW(Utf8ToWide(folder).c_str(), nullptr);
  const std::string path = folder + "Kestrune.log";
  const std::string previous = folder + "Kestrune.old.log";
  FakeClock clock(2026, 12, 15, 8, 0, 0);
  // Room for two lines of 28 bytes ("2026-12-15 08:00:00 " + "line N" + CR LF).
  RotatingFileLog log(path, clock, 60);
  log.Write("line 1");
  log.Write("line 2");
  EXPECT_EQ(Contents(previous), "<none>") << "two lines fit";
  log.Write("line 3");
  EXPECT_EQ(Contents(previous), "2026-12-15 08:00:00 line 1\r\n2026-12-15 08:00:00 line 2\r\n");
  EXPECT_EQ(Contents(path), "2026-12-15 08:00:00 line 3\r\n");
  log.Write("line 4");
  log.Write("line 5");
  EXPECT_EQ(Contents(previous), "2026-12-15 08:00:00 line 3\r\n2026-12-15 08:00:00 line 4\r\n");
  EXPECT_EQ(Contents(path), "2026-12-15 08:00:00 line 5\r\n");
  // A line longer than the limit still goes in, alone.
  log.Write(std::string(100, 'x'));
  EXPECT_EQ(Contents(path), "2026-12-15 08:00:00 " + std::string(100, 'x') + "\r\n");
}

TEST(RotatingFileLogTest, AFileThatCannotBeWrittenIsLeftUnsaid) {
  FakeClock clock(2026, 12, 15, 8, 0, 0);
  // Passes if both calls return, since an escaping exception fails the test.
  RotatingFileLog log("Q:\\no such drive\\Kestrune.log", clock);
  log.Write("request: shutdown");  // no throw, no crash
}

TEST(RotatingFileLogTest, ThePreviousFileKeepsTheExtensionLast) {
  EXPECT_EQ(RotatingFileLog::PreviousPath("C:\\Apps\\Kestrune\\Kestrune.log"),
            "C:\\Apps\\Kestrune\\Kestrune.old.log");
  // The dot in the folder name must not count as the start of an extension.
  EXPECT_EQ(RotatingFileLog::PreviousPath("C:\\v1.2\\outcomes"), "C:\\v1.2\\outcomes.old");
}

}  // namespace
}  // namespace kestrune
