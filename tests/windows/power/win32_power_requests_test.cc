/*
 * Checks which system call each requested action turns into, and how a refusal is kept and
 * reported, with the recording table in place of the system. A case resets the shared script,
 * makes its request, then reads the recorded calls or the last failure. Running a command takes
 * another path, through a command request and a program starter, and its refusal must leave the
 * power table untouched.
 */
#include "windows/power/win32_power_requests.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/base/action_table.h"
#include "tests/windows/power/recording_power_api.h"
#include "windows/power/win32_request_table.h"

namespace kestrune {
namespace {

using power_fakes::PowerCall;
using power_fakes::PowerScript;
using power_fakes::RecordingPowerApi;
using power_fakes::ResetPowerScript;

// An arbitrary value that is compared and never dereferenced; it shows that the display message
// goes to the window given to the constructor.
const HWND kApplicationWindow = reinterpret_cast<HWND>(0x4242);
// SHTDN_REASON_MAJOR_OTHER and _MINOR_OTHER are 0: the planned flag alone.
constexpr unsigned long long kPlanned = 0x80000000;

// The calls after the privilege step: the request itself.
std::vector<PowerCall> Requests(const PowerScript& script) {
  // Picks calls by name, so a request that goes through a new system call must be added here or
  // the tests comparing this list will miss it.
  std::vector<PowerCall> requests;
  for (const PowerCall& call : script.calls) {
    if (call.name == "ExitWindowsEx" || call.name == "SetSuspendState" ||
        call.name == "SendMessageW" || call.name == "LockWorkStation") {
      requests.push_back(call);
    }
  }
  return requests;
}

TEST(Win32PowerRequestsTest, MapsEachRequestOntoItsCall) {
  struct Case {
    const char* name;
    // A function and not an ActionKind, because turning the display off is a method of its own.
    std::function<void(PowerRequests&)> request;
    PowerCall expected;
  };
  // The first ExitWindowsEx argument adds up EWX flags: 0x19 is 0x01 + 0x08 + 0x10, and restart is
  // 0x02 + 0x10. EWX_LOGOFF is 0, which leaves 0x10 alone. The forced case is 0x01 + 0x04 + 0x08,
  // with EWX_FORCE in place of EWX_FORCEIFHUNG.
  const std::vector<Case> cases = {
      // EWX_SHUTDOWN | EWX_POWEROFF | EWX_FORCEIFHUNG: the power goes off, a
      // hung program does not hold an unattended shutdown up.
      {"shutdown",
       [](PowerRequests& p) { p.Request(ActionKind::kShutDown); },
       {"ExitWindowsEx", {0x19, kPlanned}}},
      {"log off",
       [](PowerRequests& p) { p.Request(ActionKind::kLogOff); },
       {"ExitWindowsEx", {0x10, kPlanned}}},
      {"restart",
       [](PowerRequests& p) { p.Request(ActionKind::kRestart); },
       {"ExitWindowsEx", {0x12, kPlanned}}},
      // EWX_FORCE only here, and a forced shutdown, not a forced log-off.
      {"forced",
       [](PowerRequests& p) { p.Request(ActionKind::kForcedShutDown); },
       {"ExitWindowsEx", {0x0D, kPlanned}}},
      // Wake events stay enabled, so a wake timer can still end the sleep.
      {"suspend",
       [](PowerRequests& p) { p.Request(ActionKind::kSuspend); },
       {"SetSuspendState", {FALSE, FALSE, FALSE}}},
      {"hibernate",
       [](PowerRequests& p) { p.Request(ActionKind::kHibernate); },
       {"SetSuspendState", {TRUE, FALSE, FALSE}}},
      {"lock", [](PowerRequests& p) { p.Request(ActionKind::kLock); }, {"LockWorkStation", {}}},
      {"display off",
       [](PowerRequests& p) { p.DisplayLowPower(); },
       {"SendMessageW",
        {reinterpret_cast<unsigned long long>(kApplicationWindow), WM_SYSCOMMAND, SC_MONITORPOWER,
         2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PowerScript& script = ResetPowerScript();
    Win32PowerRequests power(RecordingPowerApi(), kApplicationWindow);
    c.request(power);
    // One expected element also rules out a second request after the right one.
    EXPECT_THAT(Requests(script), ::testing::ElementsAre(c.expected));
    EXPECT_FALSE(power.last_failure()) << "accepted";
  }
}

TEST(Win32PowerRequestsTest, ANumberThatNamesNoKindTouchesNothing) {
  for (const int number : {0, 9, -1}) {
    SCOPED_TRACE(number);
    PowerScript& script = ResetPowerScript();
    Win32PowerRequests power(RecordingPowerApi(), kApplicationWindow);
    // The cast checks nothing, so Request itself has to turn such a number away before it touches
    // the token.
    power.Request(static_cast<ActionKind>(number));
    EXPECT_TRUE(script.calls.empty()) << "not even the privilege step";
  }
}

TEST(Win32PowerRequestsTest, SleepStatesNeedThePrivilegeFirst) {
  for (const bool suspend : {true, false}) {
    SCOPED_TRACE(suspend ? "suspend" : "hibernate");
    PowerScript& script = ResetPowerScript();
    Win32PowerRequests power(RecordingPowerApi(), kApplicationWindow);
    power.Request(suspend ? ActionKind::kSuspend : ActionKind::kHibernate);
    ASSERT_FALSE(script.calls.empty());
    EXPECT_EQ(script.calls.back().name, "SetSuspendState");
    // Closing the token ends the privilege step, so finding it right before the request shows that
    // the step was complete by then.
    EXPECT_EQ(script.calls[script.calls.size() - 2].name, "CloseHandle");

    // The reset clears the shared object this reference is already bound to, so answers must be
    // set after it, not before.
    script = ResetPowerScript();
    // The adjustment returns TRUE even when the privilege was not granted; only the last error
    // tells the two apart.
    script.last_error_after_adjust = ERROR_NOT_ALL_ASSIGNED;
    power.Request(suspend ? ActionKind::kSuspend : ActionKind::kHibernate);
    EXPECT_TRUE(Requests(script).empty());
    ASSERT_TRUE(power.last_failure());
    // The reported code is not the one the adjustment left: ERROR_NOT_ALL_ASSIGNED comes out as
    // ERROR_PRIVILEGE_NOT_HELD.
    EXPECT_EQ(power.last_failure()->error, static_cast<DWORD>(ERROR_PRIVILEGE_NOT_HELD));
  }
}

// A refused request keeps the system's reason (the last error right after
// the call), until the next request replaces it: a machine without standby
// answers SetSuspendState with an error instead of sleeping.
TEST(Win32PowerRequestsTest, ARefusedRequestKeepsTheSystemsReason) {
  // Walks the program's own table, so a kind added there is tested as well. One that is neither
  // sleep nor lock is expected to go through ExitWindowsEx.
  for (const ActionEntry& action : ActionTable()) {
    // The command's refusal is no system call's: see below.
    if (action.kind == ActionKind::kRunCommand) continue;
    SCOPED_TRACE(action.command_name);
    const bool sleep = action.kind == ActionKind::kSuspend || action.kind == ActionKind::kHibernate;
    const char* call = sleep                              ? "SetSuspendState"
                       : action.kind == ActionKind::kLock ? "LockWorkStation"
                                                          : "ExitWindowsEx";
    PowerScript& script = ResetPowerScript();
    script.exit_windows_result = FALSE;
    script.suspend_result = FALSE;
    script.lock_result = FALSE;
    script.request_error = ERROR_NOT_SUPPORTED;
    Win32PowerRequests power(RecordingPowerApi(), kApplicationWindow);
    std::vector<std::string> told;
    power.OnFailure = [&told](ActionKind kind, const PowerRequestFailure& failure) {
      told.push_back(std::string(FindAction(kind)->command_name) + " " + failure.call);
    };
    EXPECT_EQ(power.Request(action.kind), RequestResult::kRefused);
    EXPECT_EQ(told, std::vector<std::string>{std::string(action.command_name) + " " + call})
        << "the refusal is told as it returns, to be shown";
    ASSERT_TRUE(power.last_failure());
    EXPECT_EQ(power.last_failure()->call, call);
    EXPECT_EQ(power.last_failure()->error, static_cast<DWORD>(ERROR_NOT_SUPPORTED));
    EXPECT_FALSE(power.last_failure()->text.empty()) << "the system's words for it";
    // System message texts usually end in a line break, which must be gone before the text is
    // shown.
    EXPECT_NE(power.last_failure()->text.back(), '\n');

    script.exit_windows_result = TRUE;
    script.suspend_result = TRUE;
    script.lock_result = TRUE;
    EXPECT_EQ(power.Request(action.kind), RequestResult::kAccepted);
    EXPECT_FALSE(power.last_failure()) << "the next, accepted request clears it";
    EXPECT_EQ(told.size(), 1u) << "an accepted request is not told as refused";
  }
}

TEST(Win32PowerRequestsTest, ACommandThatCannotStartIsRefusedWithItsReason) {
  PowerScript& script = ResetPowerScript();
  // No command request is passed, so nothing can be started; the failure still names
  // CreateProcessW as its call.
  Win32PowerRequests without_runner(RecordingPowerApi(), kApplicationWindow);
  EXPECT_EQ(without_runner.Request(ActionKind::kRunCommand), RequestResult::kRefusedForGood)
      << "nothing a second later would change";
  ASSERT_TRUE(without_runner.last_failure());
  EXPECT_EQ(without_runner.last_failure()->call, "CreateProcessW");

  // Refuses to start whatever it is given and never calls Ended, so the reason can only come from
  // the returned text.
  struct NoStart : ProgramStarter {
    std::optional<std::string> Start(const std::string&, const std::vector<std::string>&,
                                     Ended) override {
      return std::string("Access is denied.");
    }
  } starter;
  NoOutcomeLog log;
  CommandRequest command(
      [] {
        return UserCommand{"C:\\tools\\backup.exe", "-v"};
      },
      [](const std::string& program) { return std::optional(program); }, starter, log);
  Win32PowerRequests power(RecordingPowerApi(), kApplicationWindow, &command);
  EXPECT_EQ(power.Request(ActionKind::kRunCommand), RequestResult::kRefusedForGood);
  ASSERT_TRUE(power.last_failure());
  // The program's path goes in front of the starter's own words, so the user can see which command
  // failed.
  EXPECT_EQ(power.last_failure()->text, "C:\\tools\\backup.exe: Access is denied.");
  // Covers both requests above, since the script was reset only once, at the start.
  EXPECT_TRUE(script.calls.empty()) << "no privilege, no power call";
}

}  // namespace
}  // namespace kestrune
