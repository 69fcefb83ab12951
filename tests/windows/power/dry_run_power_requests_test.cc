/*
 * Checks the lines written in place of real power requests, so running it never shuts the machine
 * down. The first test collects the lines in memory and compares the text for each action; the
 * second sends two requests through the file log and reads the file back.
 */
#include "windows/power/dry_run_power_requests.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/base/action_table.h"

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(DryRunPowerRequestsTest, WritesEachRequestAsTheCallItWouldMake) {
  std::vector<std::string> lines;
  DryRunPowerRequests power([&](const std::string& line) { lines.push_back(line); },
                            [] {
                              // The path has a space and the arguments end in a backslash and a
                              // quote; both must show up in the line unchanged, joined by one
                              // space.
                              return UserCommand{"C:\\My Tools\\backup.exe", "-v \"D:\\\""};
                            });
  // The lines expected below follow the order of the action table, so a new or moved action
  // changes that list too.
  for (const ActionEntry& action : ActionTable()) power.Request(action.kind);
  power.Request(static_cast<ActionKind>(9));  // names no kind: no line
  power.DisplayLowPower();
  // The common ending of the four ExitWindowsEx lines. The flags before it are sums: 0x1 + 0x8 +
  // 0x10 gives 0x19 for a shutdown, and 0x4 instead of 0x10 gives 0xD for the forced one.
  const std::string planned =
      "SHTDN_REASON_MAJOR_OTHER|SHTDN_REASON_MINOR_OTHER|SHTDN_REASON_FLAG_PLANNED=0x80000000)";
  EXPECT_THAT(
      lines,
      ElementsAre(
          "Shutdown: ExitWindowsEx(EWX_SHUTDOWN|EWX_POWEROFF|EWX_FORCEIFHUNG=0x19, " + planned,
          "Logoff: ExitWindowsEx(EWX_LOGOFF|EWX_FORCEIFHUNG=0x10, " + planned,
          "Reboot: ExitWindowsEx(EWX_REBOOT|EWX_FORCEIFHUNG=0x12, " + planned,
          "ForceShutdown: ExitWindowsEx(EWX_SHUTDOWN|EWX_POWEROFF|EWX_FORCE=0xD, " + planned,
          "Suspend: SetSuspendState(FALSE, FALSE, FALSE)",
          "Hibernate: SetSuspendState(TRUE, FALSE, FALSE)", "Lock: LockWorkStation()",
          "RunCommand: CreateProcessW(C:\\My Tools\\backup.exe -v \"D:\\\")",
          HasSubstr("SC_MONITORPOWER, 2)")));
}

TEST(DryRunPowerRequestsTest, TheFileLogAppendsOneLinePerRequest) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  // Three bytes for each UTF-16 unit is the most that UTF-8 needs.
  char path[MAX_PATH * 3];
  WideCharToMultiByte(CP_UTF8, 0, temp, -1, path, sizeof path, nullptr, nullptr);
  const std::string log_path =
      std::string(path) + "kestrune-dry-run-" + std::to_string(GetCurrentProcessId()) + ".log";
  DryRunPowerRequests power(FileAndDebuggerLog(log_path));
  power.Request(ActionKind::kLogOff);
  power.Request(ActionKind::kHibernate);

  // Writing is not shared here, so this open succeeds only if the log has let go of the file
  // between requests, although the object is still alive.
  const HANDLE file = CreateFileA(log_path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  char buffer[1024] = {};
  DWORD read = 0;
  ReadFile(file, buffer, sizeof buffer - 1, &read, nullptr);
  CloseHandle(file);
  DeleteFileA(log_path.c_str());
  const std::string text(buffer, read);
  EXPECT_THAT(text, HasSubstr("Logoff: ExitWindowsEx(EWX_LOGOFF|EWX_FORCEIFHUNG=0x10, "));
  EXPECT_THAT(text, HasSubstr("Hibernate: SetSuspendState(TRUE, FALSE, FALSE)\r\n"));
  // The first request is still there, ahead of the second: the file was appended to, not written
  // anew.
  EXPECT_LT(text.find("Logoff"), text.find("Hibernate"));
}

}  // namespace
}  // namespace kestrune
