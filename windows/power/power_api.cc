#include "windows/power/power_api.h"

#include <powrprof.h>

#include "windows/services/late_bound_function.h"

namespace kestrune {
namespace {

bool IsNtPlatform() {
  OSVERSIONINFOW info = {};
  info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  // GetVersionExW needs the size field set first; if it fails, the platform counts as NT.
  if (!::GetVersionExW(&info)) return true;
#pragma GCC diagnostic pop
  return info.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

// Linked normally, powrprof would load at every start for a call most runs
// never make.
BOOLEAN WINAPI LateSetSuspendState(BOOLEAN hibernate, BOOLEAN force, BOOLEAN wake_events_disabled) {
  static const LateBoundFunction<decltype(&::SetSuspendState)> set_suspend_state(L"powrprof.dll",
                                                                                 "SetSuspendState");
  const auto function = set_suspend_state.get();
  if (function == nullptr) {
    ::SetLastError(ERROR_PROC_NOT_FOUND);
    return FALSE;
  }
  return function(hibernate, force, wake_events_disabled);
}

}  // namespace

const PowerApi& SystemPowerApi() {
  static const PowerApi api = {
      &IsNtPlatform,
      &::GetCurrentProcess,
      &::OpenProcessToken,
      &::LookupPrivilegeValueW,
      &::AdjustTokenPrivileges,
      &::GetLastError,
      &::CloseHandle,
      &::ExitWindowsEx,
      &LateSetSuspendState,
      &::SendMessageW,
      &::LockWorkStation,
  };
  return api;
}

}  // namespace kestrune
