#include "windows/power/privileges.h"

namespace kestrune {
namespace {

// The same length describes the `previous` buffer, so a larger value would let the system write
// past that record.
static_assert(sizeof(TOKEN_PRIVILEGES) == kOnePrivilegeLength,
              "the adjustment's buffer length is that of a one-entry record");

TOKEN_PRIVILEGES OnePrivilege(const LUID& luid, DWORD attributes) {
  TOKEN_PRIVILEGES record = {};
  record.PrivilegeCount = 1;
  record.Privileges[0].Luid = luid;
  record.Privileges[0].Attributes = attributes;
  return record;
}

}  // namespace

bool ExitWindowsPrivileged(const PowerApi& api, UINT flags, DWORD reason) {
  if (api.IsNtPlatform()) {
    HANDLE token = nullptr;
    if (api.OpenProcessToken(api.GetCurrentProcess(), kTokenAdjustAndQuery, &token)) {
      LUID luid = {};
      if (api.LookupPrivilegeValueW(nullptr, kShutdownPrivilegeName, &luid)) {
        TOKEN_PRIVILEGES record = OnePrivilege(luid, SE_PRIVILEGE_ENABLED);
        TOKEN_PRIVILEGES previous = {};
        DWORD return_length = 0;
        // Whether it worked shows in ExitWindowsEx's answer below.
        api.AdjustTokenPrivileges(token, FALSE, &record, kOnePrivilegeLength, &previous,
                                  &return_length);
      }
      api.CloseHandle(token);
    }
  }
  return api.ExitWindowsEx(flags, reason) != 0;
}

bool SetShutdownPrivilege(const PowerApi& api, bool enable) {
  HANDLE token = nullptr;
  if (!api.OpenProcessToken(api.GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES, &token)) {
    return false;
  }
  LUID luid = {};
  if (!api.LookupPrivilegeValueW(nullptr, kShutdownPrivilegeName, &luid)) {
    api.CloseHandle(token);
    return false;
  }
  // Attributes of 0 disable the privilege but leave it in the token, so it can be enabled again.
  TOKEN_PRIVILEGES record = OnePrivilege(luid, enable ? SE_PRIVILEGE_ENABLED : 0);
  DWORD return_length = 0;
  // AdjustTokenPrivileges succeeds even when the token lacks the privilege;
  // only the last error, read before any other call, tells.
  api.AdjustTokenPrivileges(token, FALSE, &record, kOnePrivilegeLength, nullptr, &return_length);
  const DWORD error = api.GetLastError();
  api.CloseHandle(token);
  return error == ERROR_SUCCESS;
}

}  // namespace kestrune
