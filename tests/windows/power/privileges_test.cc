#include "windows/power/privileges.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/windows/power/recording_power_api.h"

namespace kestrune {
namespace {

using power_fakes::kFakeProcess;
using power_fakes::kFakeToken;
using power_fakes::PowerCall;
using power_fakes::PowerScript;
using power_fakes::RecordingPowerApi;
using power_fakes::ResetPowerScript;
using ::testing::ElementsAre;

using Arg = unsigned long long;
// Turns handles and pointers into plain numbers, so that they fit in the same argument list as
// flags and sizes.
Arg A(const void* p) {
  return reinterpret_cast<Arg>(p);
}

const PowerCall kIsNt{"IsNtPlatform", {}};
const PowerCall kCurrentProcess{"GetCurrentProcess", {}};
// 0x28 is TOKEN_ADJUST_PRIVILEGES (0x20) with TOKEN_QUERY (0x08); the other function asks for 0x20
// alone.
const PowerCall kOpenForExit{"OpenProcessToken", {A(kFakeProcess), 0x28}};
const PowerCall kOpenForSet{"OpenProcessToken", {A(kFakeProcess), 0x20}};
// Local system (null name), the shutdown privilege by name.
const PowerCall kLookup{"LookupPrivilegeValueW", {0, 1}};
// DisableAllPrivileges FALSE, buffer length 16.
const PowerCall kAdjust{"AdjustTokenPrivileges", {A(kFakeToken), 0, 16}};
const PowerCall kLastError{"GetLastError", {}};
const PowerCall kClose{"CloseHandle", {A(kFakeToken)}};
PowerCall ExitCall(UINT flags, DWORD reason = 0) {
  return {"ExitWindowsEx", {flags, reason}};
}

TEST(ExitWindowsPrivilegedTest, EnablesThePrivilegeThenAsksWithTheReasonGiven) {
  PowerScript& script = ResetPowerScript();
  EXPECT_TRUE(ExitWindowsPrivileged(RecordingPowerApi(), EWX_REBOOT, SHTDN_REASON_FLAG_PLANNED));
  // The token is closed before the request is made, and GetLastError is absent because this path
  // does not ask whether the adjustment took effect.
  EXPECT_THAT(script.calls, ElementsAre(kIsNt, kCurrentProcess, kOpenForExit, kLookup, kAdjust,
                                        kClose, ExitCall(EWX_REBOOT, SHTDN_REASON_FLAG_PLANNED)));
  EXPECT_EQ(script.adjusted.PrivilegeCount, 1u);
  EXPECT_EQ(script.adjusted.Privileges[0].Luid.LowPart, power_fakes::kFakeLuid.LowPart);
  EXPECT_EQ(script.adjusted.Privileges[0].Attributes, static_cast<DWORD>(SE_PRIVILEGE_ENABLED));
  // This path passes a buffer for the previous state; SetShutdownPrivilege passes none.
  EXPECT_TRUE(script.previous_buffer_given);
  EXPECT_EQ(script.return_length_on_entry, 0u);
}

TEST(ExitWindowsPrivilegedTest, AsksAllTheSameWhenThePrivilegeStepFails) {
  struct Case {
    const char* name;
    bool nt;
    BOOL open;
    BOOL lookup;
    DWORD last_error;
    std::vector<PowerCall> expected;
  };
  // Each list ends with the exit request. CloseHandle appears only where the token was opened, so
  // a refused token must not lead to a close.
  const std::vector<Case> cases = {
      {"token refused",
       true,
       FALSE,
       TRUE,
       0,
       {kIsNt, kCurrentProcess, kOpenForExit, ExitCall(EWX_LOGOFF)}},
      {"lookup failed",
       true,
       TRUE,
       FALSE,
       0,
       {kIsNt, kCurrentProcess, kOpenForExit, kLookup, kClose, ExitCall(EWX_LOGOFF)}},
      // The adjustment's outcome is not read here: the request follows.
      {"privilege not held",
       true,
       TRUE,
       TRUE,
       ERROR_NOT_ALL_ASSIGNED,
       {kIsNt, kCurrentProcess, kOpenForExit, kLookup, kAdjust, kClose, ExitCall(EWX_LOGOFF)}},
      {"no per-process privileges", false, TRUE, TRUE, 0, {kIsNt, ExitCall(EWX_LOGOFF)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is compared whole below, so calls left from the previous case would make this one
    // fail.
    PowerScript& script = ResetPowerScript();
    script.nt_platform = c.nt;
    script.open_token_result = c.open;
    script.lookup_result = c.lookup;
    script.last_error_after_adjust = c.last_error;
    ExitWindowsPrivileged(RecordingPowerApi(), EWX_LOGOFF, 0);
    EXPECT_EQ(script.calls, c.expected);
  }
}

TEST(ExitWindowsPrivilegedTest, ReportsARefusedRequest) {
  PowerScript& script = ResetPowerScript();
  // Here the privilege steps succeed and the exit call itself is refused, which is the result the
  // caller gets to see.
  script.exit_windows_result = FALSE;
  EXPECT_FALSE(ExitWindowsPrivileged(RecordingPowerApi(), EWX_SHUTDOWN, 0));
}

// AdjustTokenPrivileges can return success without having assigned the privilege, and only the
// last error tells. It has to be read before CloseHandle, which could overwrite it.
TEST(SetShutdownPrivilegeTest, ReadsTheLastErrorRightAfterTheAdjustment) {
  PowerScript& script = ResetPowerScript();
  EXPECT_TRUE(SetShutdownPrivilege(RecordingPowerApi(), true));
  // The platform is not consulted, and the token is opened for adjusting only.
  EXPECT_THAT(script.calls,
              ElementsAre(kCurrentProcess, kOpenForSet, kLookup, kAdjust, kLastError, kClose));
  EXPECT_EQ(script.adjusted.PrivilegeCount, 1u);
  EXPECT_EQ(script.adjusted.Privileges[0].Attributes, static_cast<DWORD>(SE_PRIVILEGE_ENABLED));
  EXPECT_FALSE(script.previous_buffer_given);
  EXPECT_EQ(script.return_length_on_entry, 0u);
}

TEST(SetShutdownPrivilegeTest, DisablingAsksForNoAttributes) {
  PowerScript& script = ResetPowerScript();
  EXPECT_TRUE(SetShutdownPrivilege(RecordingPowerApi(), false));
  // Zero attributes switch the privilege off but leave it in the token, so it can be enabled again
  // later.
  EXPECT_EQ(script.adjusted.Privileges[0].Attributes, 0u);
}

TEST(SetShutdownPrivilegeTest, FailsAndClosesAnOpenedTokenOnEveryPath) {
  struct Case {
    const char* name;
    BOOL open;
    BOOL lookup;
    DWORD last_error;
    std::vector<PowerCall> expected;
  };
  // The first list stops at the refused open, with nothing to close. In the third the adjustment
  // call goes through, and the failure comes from the last error alone.
  const std::vector<Case> cases = {
      {"token refused", FALSE, TRUE, 0, {kCurrentProcess, kOpenForSet}},
      {"lookup failed", TRUE, FALSE, 0, {kCurrentProcess, kOpenForSet, kLookup, kClose}},
      {"privilege not held",
       TRUE,
       TRUE,
       ERROR_NOT_ALL_ASSIGNED,
       {kCurrentProcess, kOpenForSet, kLookup, kAdjust, kLastError, kClose}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PowerScript& script = ResetPowerScript();
    script.open_token_result = c.open;
    script.lookup_result = c.lookup;
    script.last_error_after_adjust = c.last_error;
    EXPECT_FALSE(SetShutdownPrivilege(RecordingPowerApi(), true));
    EXPECT_EQ(script.calls, c.expected);
  }
}

}  // namespace
}  // namespace kestrune
