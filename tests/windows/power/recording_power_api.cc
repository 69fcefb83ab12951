/*
 * Stands in for the system's power and token calls: each fake appends its name and chosen
 * arguments to one shared script, then answers from that script or with a fixed value. A test
 * resets the script, sets the answers it wants, hands the table to the code under test and reads
 * the calls back in order. The script has no lock, so the table suits one thread at a time.
 */
#include "tests/windows/power/recording_power_api.h"

#include <cwchar>

namespace kestrune::power_fakes {
namespace {

PowerScript script;

using Arg = unsigned long long;
Arg A(const void* p) {
  return reinterpret_cast<Arg>(p);
}

void Record(std::string name, std::vector<Arg> args = {}) {
  script.calls.push_back({std::move(name), std::move(args)});
}

bool IsNtPlatform() {
  Record("IsNtPlatform");
  return script.nt_platform;
}

HANDLE WINAPI GetCurrentProcessFake() {
  Record("GetCurrentProcess");
  return kFakeProcess;
}

BOOL WINAPI OpenProcessTokenFake(HANDLE process, DWORD access, PHANDLE token) {
  Record("OpenProcessToken", {A(process), access});
  // Written only on success; after a refused open the caller's variable keeps what it held.
  if (script.open_token_result) *token = kFakeToken;
  return script.open_token_result;
}

BOOL WINAPI LookupPrivilegeValueFake(LPCWSTR system, LPCWSTR name, PLUID luid) {
  const bool shutdown_name = name != nullptr && std::wcscmp(name, L"SeShutdownPrivilege") == 0;
  // The name goes in as 1 or 0, not as a pointer, so calls compare by value wherever the caller
  // keeps the string.
  Record("LookupPrivilegeValueW", {A(system), shutdown_name ? 1u : 0u});
  if (script.lookup_result) *luid = kFakeLuid;
  return script.lookup_result;
}

BOOL WINAPI AdjustTokenPrivilegesFake(HANDLE token, BOOL disable_all, PTOKEN_PRIVILEGES state,
                                      DWORD length, PTOKEN_PRIVILEGES previous,
                                      PDWORD return_length) {
  Record("AdjustTokenPrivileges", {A(token), static_cast<Arg>(disable_all), length});
  script.adjusted = *state;
  script.request_refused = false;  // the last error is now the adjustment's
  script.previous_buffer_given = previous != nullptr;
  script.return_length_on_entry = return_length != nullptr ? *return_length : 0xFFFFFFFF;
  return TRUE;  // as the real call does even when the privilege is missing
}

DWORD WINAPI GetLastErrorFake() {
  Record("GetLastError");
  // A refused request decides the error until an adjustment, an accepted request or a reset clears
  // the flag.
  return script.request_refused ? script.request_error : script.last_error_after_adjust;
}

BOOL WINAPI CloseHandleFake(HANDLE handle) {
  Record("CloseHandle", {A(handle)});
  return TRUE;
}

BOOL WINAPI ExitWindowsExFake(UINT flags, DWORD reason) {
  Record("ExitWindowsEx", {flags, reason});
  script.request_refused = !script.exit_windows_result;
  return script.exit_windows_result;
}

BOOLEAN WINAPI SetSuspendStateFake(BOOLEAN hibernate, BOOLEAN force, BOOLEAN wake_events_disabled) {
  Record("SetSuspendState", {hibernate, force, wake_events_disabled});
  script.request_refused = !script.suspend_result;
  return script.suspend_result;
}

LRESULT WINAPI SendMessageFake(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  Record("SendMessageW", {A(window), message, wparam, static_cast<Arg>(lparam)});
  return 0;
}

BOOL WINAPI LockWorkStationFake() {
  Record("LockWorkStation");
  script.request_refused = !script.lock_result;
  return script.lock_result;
}

}  // namespace

PowerScript& ResetPowerScript() {
  // Assigned in place, so a reference from an earlier reset stays valid and sees the fresh state.
  script = PowerScript();
  return script;
}

const PowerApi& RecordingPowerApi() {
  // The entries are positional: their order must match the order PowerApi expects.
  static const PowerApi api = {
      &IsNtPlatform,
      &GetCurrentProcessFake,
      &OpenProcessTokenFake,
      &LookupPrivilegeValueFake,
      &AdjustTokenPrivilegesFake,
      &GetLastErrorFake,
      &CloseHandleFake,
      &ExitWindowsExFake,
      &SetSuspendStateFake,
      &SendMessageFake,
      &LockWorkStationFake,
  };
  return api;
}

}  // namespace kestrune::power_fakes
