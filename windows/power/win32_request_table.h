#pragma once

#include <windows.h>

#include "core/base/action_kind.h"

namespace kestrune {

// The system call each kind of action makes on Windows, with the names the
// dry-run log writes in place of the call.
struct Win32Request {
  ActionKind kind;
  // The dry-run log line's first word.
  const char* log_label;
  enum class Call { kExitWindows, kSetSuspendState, kLockWorkStation, kRunCommand } call;
  // ExitWindowsEx's flags and their names; unused for the other calls.
  UINT flags;
  const char* flag_names;
  // SetSuspendState's first argument; unused for the other calls.
  bool hibernate;
};

// Logged by Windows as a planned shutdown of no particular cause: reason 0
// would be logged as unplanned, and can hold the shutdown up for a reason
// prompt.
inline constexpr DWORD kPlannedReason =
    SHTDN_REASON_MAJOR_OTHER | SHTDN_REASON_MINOR_OTHER | SHTDN_REASON_FLAG_PLANNED;
inline constexpr const char* kPlannedReasonNames =
    "SHTDN_REASON_MAJOR_OTHER|SHTDN_REASON_MINOR_OTHER|SHTDN_REASON_FLAG_PLANNED";

// The display request's wParam/lParam: 2 switches the display off; 1, low
// power, leaves many panels lit.
inline constexpr LPARAM kMonitorOff = 2;

// Null for a number that names no kind.
const Win32Request* Win32RequestFor(ActionKind kind);

}  // namespace kestrune
