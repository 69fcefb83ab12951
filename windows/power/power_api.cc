/*
 * Fills the table of real system calls that the power code goes through, and adds the platform
 * test.
 */
#include "windows/power/power_api.h"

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
      &::SetSystemPowerState,
      &::SendMessageW,
  };
  return api;
}

}  // namespace kestrune
