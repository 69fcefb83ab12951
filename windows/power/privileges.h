#pragma once

#include <windows.h>

#include "windows/power/power_api.h"

namespace kestrune {

inline constexpr const wchar_t* kShutdownPrivilegeName = L"SeShutdownPrivilege";
inline constexpr const char* kShutdownPrivilegeNameA = "SeShutdownPrivilege";
// One TOKEN_PRIVILEGES entry: 4-byte count, 8-byte LUID, 4-byte attributes.
inline constexpr DWORD kOnePrivilegeLength = 16;
inline constexpr DWORD kTokenAdjustAndQuery = TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY;  // 0x28

// Enables the shutdown privilege where the platform has per-process
// privileges, then asks ExitWindowsEx for the session end with the reason
// given, whatever the privilege step achieved. True when the request was
// accepted.
bool ExitWindowsPrivileged(const PowerApi& api, UINT flags, DWORD reason);

// Sets the shutdown privilege on or off; true when the token now holds it as
// asked (the last error right after the adjustment was 0).
bool SetShutdownPrivilege(const PowerApi& api, bool enable);

}  // namespace kestrune
