#pragma once

#include <windows.h>

namespace kestrune {

// The raw system calls behind the power requests, one entry per call, so a
// test can record the exact sequence without touching a real token or ending
// its own session.
struct PowerApi {
  // True on the NT family, where privileges must be enabled before a
  // session-end request.
  bool (*IsNtPlatform)();
  HANDLE(WINAPI* GetCurrentProcess)();
  BOOL(WINAPI* OpenProcessToken)(HANDLE process, DWORD access, PHANDLE token);
  BOOL(WINAPI* LookupPrivilegeValueW)(LPCWSTR system, LPCWSTR name, PLUID luid);
  BOOL(WINAPI* AdjustTokenPrivileges)
  (HANDLE token, BOOL disable_all, PTOKEN_PRIVILEGES state, DWORD length,
   PTOKEN_PRIVILEGES previous, PDWORD return_length);
  DWORD(WINAPI* GetLastError)();
  BOOL(WINAPI* CloseHandle)(HANDLE handle);
  BOOL(WINAPI* ExitWindowsEx)(UINT flags, DWORD reason);
  // powrprof's, looked up at the first request: false with the last error
  // ERROR_PROC_NOT_FOUND when the DLL or the function is missing.
  BOOLEAN(WINAPI* SetSuspendState)(BOOLEAN hibernate, BOOLEAN force, BOOLEAN wake_events_disabled);
  LRESULT(WINAPI* SendMessageW)(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  BOOL(WINAPI* LockWorkStation)();
};

// The table of the real system calls.
const PowerApi& SystemPowerApi();

}  // namespace kestrune
