/*
 * Arms a waitable timer that can wake the computer at a local wall-clock moment. Set asks the
 * power plan first, creates the timer when there is none yet, turns the moment into UTC and arms
 * it. The handle stays in timer_, so later calls to Set and Cancel reuse it until the destructor
 * closes it. The timer calls go through the WakeTimerApi table, which SystemWakeTimerApi fills
 * with the functions here.
 */
#include "windows/power/waitable_wake_timer.h"

// After windows.h, whose types it uses.
#include <powrprof.h>

#include "os/windows/system_time.h"
#include "windows/power/system_error_text.h"
#include "windows/services/late_bound_function.h"

namespace kestrune {
namespace {

// The power plan's "Allow wake timers" (0 off, 1 on, 2 important ones only)
// in its sleep settings.
constexpr GUID kSleepSubgroup = {
    0x238c9fa8, 0x0aad, 0x41ed, {0x83, 0xf4, 0x97, 0xbe, 0x24, 0x2c, 0x8f, 0x20}};
constexpr GUID kAllowWakeTimers = {
    0xbd3b718a, 0x0680, 0x4d9d, {0x8a, 0xb2, 0xe1, 0xd2, 0xb4, 0xac, 0x80, 0x6d}};

HANDLE CreateTimer() {
  return CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_MODIFY_STATE | SYNCHRONIZE);
}

bool SetTimer(HANDLE timer, const FILETIME& utc, DWORD& error) {
  LARGE_INTEGER due;
  // A positive due time is an absolute UTC moment in 100 ns units; a negative one would count from
  // now.
  due.LowPart = utc.dwLowDateTime;
  due.HighPart = static_cast<LONG>(utc.dwHighDateTime);
  // Success can still leave ERROR_NOT_SUPPORTED behind, so an old error code must not be there to
  // pass for it.
  SetLastError(ERROR_SUCCESS);
  const BOOL set = SetWaitableTimer(timer, &due, 0, nullptr, nullptr, /*fResume=*/TRUE);
  error = GetLastError();
  return set != FALSE;
}

void CancelTimer(HANDLE timer) {
  CancelWaitableTimer(timer);
}

void CloseTimer(HANDLE timer) {
  CloseHandle(timer);
}

std::optional<bool> WakeTimersAllowed() {
  // Linked normally, powrprof would load at every start.
  static const LateBoundFunction<decltype(&::PowerGetActiveScheme)> active_scheme(
      L"powrprof.dll", "PowerGetActiveScheme");
  static const LateBoundFunction<decltype(&::PowerReadACValueIndex)> read_ac(
      L"powrprof.dll", "PowerReadACValueIndex");
  static const LateBoundFunction<decltype(&::PowerReadDCValueIndex)> read_dc(
      L"powrprof.dll", "PowerReadDCValueIndex");
  SYSTEM_POWER_STATUS power{};
  // ACLineStatus 0 is battery; 255 (unknown) or a failed query falls back to the mains setting.
  const bool on_battery = GetSystemPowerStatus(&power) && power.ACLineStatus == 0;
  const auto read = on_battery ? read_dc.get() : read_ac.get();
  const auto scheme_of = active_scheme.get();
  if (read == nullptr || scheme_of == nullptr) return std::nullopt;
  GUID* scheme = nullptr;
  if (scheme_of(nullptr, &scheme) != ERROR_SUCCESS || scheme == nullptr) return std::nullopt;
  DWORD value = 0;
  const DWORD status = read(nullptr, scheme, &kSleepSubgroup, &kAllowWakeTimers, &value);
  // The system allocated the scheme's GUID; freeing it before the status check covers both
  // outcomes.
  LocalFree(scheme);
  if (status != ERROR_SUCCESS) return std::nullopt;
  return value != 0;
}

std::string Failure(const char* call, DWORD error) {
  const std::string text = SystemErrorText(error);
  return std::string(call) + ": " + (text.empty() ? "" : text + " ") + "(" + std::to_string(error) +
         ")";
}

}  // namespace

WakeTimerApi SystemWakeTimerApi() {
  return {CreateTimer, SetTimer, CancelTimer, CloseTimer, WakeTimersAllowed};
}

WaitableWakeTimer::WaitableWakeTimer(const UtcOffset& utc_offset, WakeTimerApi api)
    : utc_offset_(utc_offset), api_(api) {}

WaitableWakeTimer::~WaitableWakeTimer() {
  if (timer_ != nullptr) api_.close(timer_);
}

WakeTimerResult WaitableWakeTimer::Set(DateTime moment) {
  using Kind = WakeTimerResult::Kind;
  const std::optional<bool> allowed = api_.wake_timers_allowed();
  // A plan that cannot be read counts as no objection.
  if (allowed && !*allowed) {
    // A timer armed by an earlier Set must not outlive the refusal.
    Cancel();
    return {Kind::kNotAllowed, ""};
  }
  if (timer_ == nullptr) timer_ = api_.create();
  if (timer_ == nullptr) return {Kind::kFailed, Failure("CreateWaitableTimerExW", GetLastError())};
  // The offset is the one in force at the moment itself, not now: at +120 minutes, 120/1440 of a
  // day comes off and 08:00 becomes 06:00 UTC.
  const DateTime utc = moment - utc_offset_.MinutesAt(moment) / kMinutesPerDay;
  const SYSTEMTIME system = ToSystemTime(utc);
  FILETIME due{};
  SystemTimeToFileTime(&system, &due);
  DWORD error = 0;
  if (!api_.set(timer_, due, error)) return {Kind::kFailed, Failure("SetWaitableTimer", error)};
  // Set, but the machine cannot be woken by it.
  if (error == ERROR_NOT_SUPPORTED) return {Kind::kNotAllowed, ""};
  return {Kind::kSet, ""};
}

void WaitableWakeTimer::Cancel() {
  if (timer_ != nullptr) api_.cancel(timer_);
}

}  // namespace kestrune
