/*
 * Starts real child processes and checks that their arguments, output and exit status survive the
 * trip, then which paths count as executables. The end of a child is reported through a callback
 * while this thread handles its messages, so a test that expects an end has to wait in PumpUntil.
 * The usual child prints its arguments in brackets and exits with their number, which lets one run
 * confirm both the splitting and the status.
 */
#include "windows/power/created_processes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

#include "os/windows/utf16.h"

namespace kestrune {
namespace {

// Runs the thread's messages, as the program's loop does, until `done`.
bool PumpUntil(const std::function<bool()>& done) {
  const ULONGLONG start = GetTickCount64();
  while (!done()) {
    if (GetTickCount64() - start > 30000) return false;
    // Wakes for a message or after 100 ms, so the condition and the 30 second limit are looked at
    // again even when no message comes.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  return true;
}

std::string Folder() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  // The trailing separator is kept, so callers append a file name directly.
  return WideToUtf8(folder.substr(0, folder.find_last_of(L"\\/") + 1));
}

// The stand-in that prints the arguments it received, built beside the tests.
std::string PrintArguments() {
  return Folder() + "kestrune_print_arguments.exe";
}

// The child's stdout is in text mode and writes each line end as CR LF, while the expected texts
// use LF alone.
std::string WithoutCarriageReturns(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

TEST(CreatedProcessesTest, AwkwardArgumentsArriveIntact) {
  CreatedProcesses processes;
  std::optional<ProgramEnd> end;
  // %PATH% must arrive as typed, which it would not if a command shell stood in between.
  const std::vector<std::string> arguments = {"my files", "",       "say \"hi\"", "D:\\my dir\\",
                                              "C:\\x\\",  "a\\\"b", "中文 名",    "%PATH%"};
  // An empty result means the program started; otherwise it holds the reason for the refusal.
  const std::optional<std::string> refused =
      processes.Start(PrintArguments(), arguments, [&](const ProgramEnd& ended) { end = ended; });
  ASSERT_FALSE(refused) << *refused;
  ASSERT_TRUE(PumpUntil([&] { return end.has_value(); })) << "the end never came";
  EXPECT_EQ(WithoutCarriageReturns(end->output),
            "[my files]\n[]\n[say \"hi\"]\n[D:\\my dir\\]\n[C:\\x\\]\n[a\\\"b]\n[中文 名]\n"
            "[%PATH%]\n");
  // Eight arguments were passed, the empty one included.
  EXPECT_EQ(end->status, "exit status 8");
}

TEST(CreatedProcessesTest, TheCommandRunsThroughTheRequestAndItsEndIsLogged) {
  struct Lines : OutcomeLog {
    void Write(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
  } log;
  CreatedProcesses processes;
  const std::string program = PrintArguments();
  CommandRequest request(
      [&] {
        // The arguments are one ready-made text here, not a list: the child has to split it into
        // two words and an empty argument, hence exit status 2 below.
        return UserCommand{program, "\"two words\" \"\""};
      },
      FindWindowsExecutable, processes, log);
  ASSERT_TRUE(request.Run().started);
  ASSERT_TRUE(PumpUntil([&] { return log.lines.size() >= 3; }))
      << ::testing::PrintToString(log.lines);
  EXPECT_THAT(log.lines,
              ::testing::ElementsAre("command started: " + program + " \"two words\" \"\"",
                                     "command ended: " + program + ": exit status 2",
                                     "command output: [two words]", "command output: []"));
}

TEST(CreatedProcessesTest, AFileThatIsNoProgramIsRefusedWithTheSystemsReason) {
  const std::string path = Folder() + "kestrune-not-a-program.exe";
  // The temporary stream closes at the end of this statement, so the file is complete and no
  // longer held open when Start tries it.
  std::ofstream(path) << "neither MZ nor PE\r\n";
  CreatedProcesses processes;
  bool ended = false;
  const std::optional<std::string> refused =
      processes.Start(path, {}, [&](const ProgramEnd&) { ended = true; });
  // Deleted before the assertions, since a failing ASSERT_TRUE leaves the test at once.
  DeleteFileW(Utf8ToWide(path).c_str());
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->empty());
  EXPECT_FALSE(ended);
}

TEST(CreatedProcessesTest, OnlyExeAndComFilesAreFound) {
  const std::string folder = Folder();
  const std::string batch = folder + "kestrune-script.bat";
  std::ofstream(batch) << "@echo off\r\n";
  EXPECT_EQ(FindWindowsExecutable(PrintArguments()), PrintArguments());
  EXPECT_EQ(FindWindowsExecutable(batch), std::nullopt) << "cmd.exe would read its arguments";
  EXPECT_EQ(FindWindowsExecutable(folder), std::nullopt);
  EXPECT_EQ(FindWindowsExecutable(folder + "missing.exe"), std::nullopt);
  EXPECT_EQ(FindWindowsExecutable(""), std::nullopt);
  const std::optional<std::string> found = FindWindowsExecutable("cmd");
  ASSERT_TRUE(found) << "a bare name is looked for on the search path";
  // The search may return the path in any letter case, so the comparison of its last eight
  // characters, \cmd.exe, is made in lower case.
  std::string lower = *found;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_TRUE(lower.size() > 8 && lower.substr(lower.size() - 8) == "\\cmd.exe") << *found;
  DeleteFileW(Utf8ToWide(batch).c_str());
  // A large code such as this access violation is written in hexadecimal, unlike the small
  // statuses 2 and 8 above.
  EXPECT_EQ(ExitCodeText(0xC0000005ul), "exit status 0xC0000005");
}

}  // namespace
}  // namespace kestrune
