#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "core/program/shell.h"

namespace kestrune {

// Opens addresses with ShellExecuteW, owned by the application window.
class Win32Shell : public Shell {
 public:
  using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND owner, LPCWSTR verb, LPCWSTR file,
                                                  LPCWSTR parameters, LPCWSTR directory, INT show);

  explicit Win32Shell(HWND owner, ShellExecuteFunction shell_execute = &::ShellExecuteW)
      : owner_(owner), shell_execute_(shell_execute) {}

  void OpenUrl(const std::string& url) override;

 private:
  HWND owner_;
  ShellExecuteFunction shell_execute_;
};

}  // namespace kestrune
