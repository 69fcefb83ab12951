#include "windows/power/win32_power_requests.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "tests/windows/power/recording_power_api.h"

namespace kestrune {
namespace {

using power_fakes::PowerCall;
using power_fakes::PowerScript;
using power_fakes::RecordingPowerApi;
using power_fakes::ResetPowerScript;

const HWND kApplicationWindow = reinterpret_cast<HWND>(0x4242);

// The calls after the privilege step: the request itself.
std::vector<PowerCall> Requests(const PowerScript& script) {
  std::vector<PowerCall> requests;
  for (const PowerCall& call : script.calls) {
    if (call.name == "ExitWindowsEx" || call.name == "SetSystemPowerState" ||
        call.name == "SendMessageW") {
      requests.push_back(call);
    }
  }
  return requests;
}

TEST(Win32PowerRequestsTest, MapsEachRequestOntoItsCall) {
  struct Case {
    const char* name;
    std::function<void(PowerRequests&)> request;
    PowerCall expected;
  };
  const std::vector<Case> cases = {
      {"shutdown",
       [](PowerRequests& p) { p.Request(ActionKind::kShutDown); },
       {"ExitWindowsEx", {1, 0}}},
      {"log off",
       [](PowerRequests& p) { p.Request(ActionKind::kLogOff); },
       {"ExitWindowsEx", {0, 0}}},
      {"restart",
       [](PowerRequests& p) { p.Request(ActionKind::kRestart); },
       {"ExitWindowsEx", {2, 0}}},
      // A forced shutdown, not a forced log-off (flags 4).
      {"forced",
       [](PowerRequests& p) { p.Request(ActionKind::kForcedShutDown); },
       {"ExitWindowsEx", {5, 0}}},
      {"suspend",
       [](PowerRequests& p) { p.Request(ActionKind::kSuspend); },
       {"SetSystemPowerState", {TRUE, TRUE}}},
      {"hibernate",
       [](PowerRequests& p) { p.Request(ActionKind::kHibernate); },
       {"SetSystemPowerState", {FALSE, TRUE}}},
      {"display",
       [](PowerRequests& p) { p.DisplayLowPower(); },
       {"SendMessageW",
        {reinterpret_cast<unsigned long long>(kApplicationWindow), WM_SYSCOMMAND, SC_MONITORPOWER,
         1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PowerScript& script = ResetPowerScript();
    Win32PowerRequests power(RecordingPowerApi(), kApplicationWindow);
    c.request(power);
    EXPECT_THAT(Requests(script), ::testing::ElementsAre(c.expected));
  }
}

TEST(Win32PowerRequestsTest, ANumberThatNamesNoKindTouchesNothing) {
  for (const int number : {0, 7, -1}) {
    SCOPED_TRACE(number);
    PowerScript& script = ResetPowerScript();
    Win32PowerRequests power(RecordingPowerApi(), kApplicationWindow);
    power.Request(static_cast<ActionKind>(number));
    EXPECT_TRUE(script.calls.empty()) << "not even the privilege step";
  }
}

TEST(Win32PowerRequestsTest, LowPowerStatesNeedThePrivilegeFirst) {
  for (const bool suspend : {true, false}) {
    SCOPED_TRACE(suspend ? "suspend" : "hibernate");
    PowerScript& script = ResetPowerScript();
    Win32PowerRequests power(RecordingPowerApi(), kApplicationWindow);
    power.Request(suspend ? ActionKind::kSuspend : ActionKind::kHibernate);
    ASSERT_FALSE(script.calls.empty());
    EXPECT_EQ(script.calls.back().name, "SetSystemPowerState");
    EXPECT_EQ(script.calls[script.calls.size() - 2].name, "CloseHandle");

    script = ResetPowerScript();
    script.last_error_after_adjust = ERROR_NOT_ALL_ASSIGNED;
    power.Request(suspend ? ActionKind::kSuspend : ActionKind::kHibernate);
    EXPECT_TRUE(Requests(script).empty());
  }
}

}  // namespace
}  // namespace kestrune
