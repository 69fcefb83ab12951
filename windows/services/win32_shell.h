#pragma once

#include <windows.h>

#include "core/program/shell.h"

namespace kestrune {

// ShellExecuteW of the system's SHELL32, loaded at the first call. The shell's
// URL handlers expect a single-threaded apartment: the calling thread enters
// one first (and keeps it). Without SHELL32 it reports "out of memory" (0).
HINSTANCE WINAPI SystemShellExecute(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                                    LPCWSTR directory, INT show);

// Opens addresses with ShellExecuteW, owned by the application window.
class Win32Shell : public Shell {
 public:
  using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND owner, LPCWSTR verb, LPCWSTR file,
                                                  LPCWSTR parameters, LPCWSTR directory, INT show);

  explicit Win32Shell(HWND owner, ShellExecuteFunction shell_execute = &SystemShellExecute)
      : owner_(owner), shell_execute_(shell_execute) {}

  void OpenUrl(const std::string& url) override;

 private:
  HWND owner_;
  ShellExecuteFunction shell_execute_;
};

}  // namespace kestrune
