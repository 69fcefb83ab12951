/*
 * Checks the wake timer against a recording table of timer calls, then once against the system's
 * own. The recording functions capture nothing, so they share one file-level script, which has to
 * be cleared before a timer is built on them. The tests cover the step from local time to UTC, one
 * handle used for several settings, and how the plan's permission and the system's answer together
 * decide the result.
 */
#include "windows/power/waitable_wake_timer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kestrune {
namespace {

// One script the recording calls read and write; plain functions, as the
// api table takes.
struct TimerScript {
  // No value means the plan's setting could not be read; the tests expect the timer to be set all
  // the same.
  std::optional<bool> allowed;
  bool set_result = true;
  DWORD set_error = ERROR_SUCCESS;
  std::vector<std::string> calls;
  FILETIME due{};
};
TimerScript script;

WakeTimerApi RecordingApi() {
  return {[]() -> HANDLE {
            script.calls.push_back("create");
            return reinterpret_cast<HANDLE>(0x51);
          },
          [](HANDLE, const FILETIME& utc, DWORD& error) {
            script.calls.push_back("set");
            script.due = utc;
            // Handed over on success too, because a timer can be set and still report
            // ERROR_NOT_SUPPORTED, as one row below does.
            error = script.set_error;
            return script.set_result;
          },
          [](HANDLE) { script.calls.push_back("cancel"); },
          [](HANDLE) { script.calls.push_back("close"); }, []() { return script.allowed; }};
}

class FixedOffset : public UtcOffset {
 public:
  explicit FixedOffset(int minutes) : minutes_(minutes) {}
  int MinutesAt(DateTime) const override { return minutes_; }

 private:
  int minutes_;
};

SYSTEMTIME Utc(const FILETIME& time) {
  SYSTEMTIME system{};
  FileTimeToSystemTime(&time, &system);
  return system;
}

TEST(WaitableWakeTimerTest, SetsOneTimerForTheMomentInUtcAndClosesIt) {
  script = {};
  // Eight hours ahead of UTC, so 07:28 on the 16th is 23:28 on the 15th: the day has to change
  // along with the hour.
  const FixedOffset beijing(8 * 60);
  {
    // The block ends the timer's life before the calls are compared, since "close" is expected
    // from its destructor.
    WaitableWakeTimer timer(beijing, RecordingApi());
    EXPECT_EQ(timer.Set(EncodeDateTime(2026, 12, 16, 7, 28, 0)).kind, WakeTimerResult::Kind::kSet);
    const SYSTEMTIME due = Utc(script.due);
    EXPECT_EQ(due.wDay, 15);
    EXPECT_EQ(due.wHour, 23);
    EXPECT_EQ(due.wMinute, 28);
    EXPECT_EQ(timer.Set(EncodeDateTime(2026, 12, 16, 7, 38, 0)).kind, WakeTimerResult::Kind::kSet);
    timer.Cancel();
  }
  EXPECT_EQ(script.calls, (std::vector<std::string>{"create", "set", "set", "cancel", "close"}))
      << "one timer, set again for a new moment";
}

TEST(WaitableWakeTimerTest, APlanOrASystemThatCannotWakeIsToldApart) {
  const FixedOffset utc(0);
  const DateTime moment = EncodeDateTime(2026, 12, 16, 7, 28, 0);
  const struct {
    const char* name;
    std::optional<bool> allowed;
    bool set_result;
    DWORD set_error;
    WakeTimerResult::Kind kind;
    const char* reason_starts;
  } rows[] = {
      {"AllowedByThePlan", true, true, ERROR_SUCCESS, WakeTimerResult::Kind::kSet, ""},
      {"PlanUnreadable", std::nullopt, true, ERROR_SUCCESS, WakeTimerResult::Kind::kSet, ""},
      {"OffInThePlan", false, true, ERROR_SUCCESS, WakeTimerResult::Kind::kNotAllowed, ""},
      {"NoResumeOnThisSystem", true, true, ERROR_NOT_SUPPORTED, WakeTimerResult::Kind::kNotAllowed,
       ""},
      {"Refused", true, false, ERROR_ACCESS_DENIED, WakeTimerResult::Kind::kFailed,
       "SetWaitableTimer: "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    script = {};
    script.allowed = row.allowed;
    script.set_result = row.set_result;
    script.set_error = row.set_error;
    WaitableWakeTimer timer(utc, RecordingApi());
    const WakeTimerResult result = timer.Set(moment);
    EXPECT_EQ(result.kind, row.kind);
    EXPECT_EQ(result.reason.rfind(row.reason_starts, 0), 0u) << result.reason;
    // An empty optional does not equal false, so the row with the unreadable plan is not held to
    // this.
    if (row.allowed == false) {
      EXPECT_TRUE(script.calls.empty()) << "no timer made where none may wake";
    }
    if (row.kind == WakeTimerResult::Kind::kFailed) {
      // ERROR_ACCESS_DENIED is 5, and the text must carry the number.
      EXPECT_NE(result.reason.find("(5)"), std::string::npos) << result.reason;
    }
  }
}

// The real calls: Wine sets the timer (whether its host can wake from it is
// another matter), and the plan's setting reads or is left unknown.
TEST(WaitableWakeTimerTest, TheSystemsTimerIsSetAndCancelled) {
  const FixedOffset utc(0);
  WaitableWakeTimer timer(utc);
  SYSTEMTIME now{};
  GetSystemTime(&now);
  // A DateTime counts days, so 1.0 / 24 adds one hour and carries over midnight by itself.
  const DateTime in_an_hour =
      EncodeDateTime(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond) +
      1.0 / 24;
  const WakeTimerResult result = timer.Set(in_an_hour);
  EXPECT_NE(result.kind, WakeTimerResult::Kind::kFailed) << result.reason;
  timer.Cancel();
}

}  // namespace
}  // namespace kestrune
