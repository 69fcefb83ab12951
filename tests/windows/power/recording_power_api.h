#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "windows/power/power_api.h"

namespace kestrune::power_fakes {

// One system call as the code made it, with the arguments that matter.
struct PowerCall {
  std::string name;
  std::vector<unsigned long long> args;
  bool operator==(const PowerCall&) const = default;
};

// A PowerApi whose entries record each call and answer as configured. The
// entries are plain functions, so the recorder they share is a single object
// that each test resets.
struct PowerScript {
  bool nt_platform = true;
  BOOL open_token_result = TRUE;
  BOOL lookup_result = TRUE;
  DWORD last_error_after_adjust = ERROR_SUCCESS;
  BOOL exit_windows_result = TRUE;
  BOOLEAN suspend_result = TRUE;
  BOOL lock_result = TRUE;
  // The last error a refused ExitWindowsEx, SetSuspendState or
  // LockWorkStation leaves.
  DWORD request_error = ERROR_SUCCESS;
  bool request_refused = false;

  std::vector<PowerCall> calls;
  // What the adjustment was handed.
  TOKEN_PRIVILEGES adjusted = {};
  bool previous_buffer_given = false;
  DWORD return_length_on_entry = 0xFFFFFFFF;
};

inline const HANDLE kFakeProcess = reinterpret_cast<HANDLE>(0x1111);
inline const HANDLE kFakeToken = reinterpret_cast<HANDLE>(0x2222);
inline constexpr LUID kFakeLuid = {0x13, 0};

// Resets the shared script and returns it with the table that drives it.
PowerScript& ResetPowerScript();
const PowerApi& RecordingPowerApi();

}  // namespace kestrune::power_fakes
