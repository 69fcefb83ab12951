#include "windows/services/win32_shell.h"

// After windows.h, which they need.
#include <objbase.h>
#include <shellapi.h>

#include "os/windows/utf16.h"
#include "windows/services/late_bound_function.h"

namespace kestrune {

HINSTANCE WINAPI SystemShellExecute(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                                    LPCWSTR directory, INT show) {
  static const LateBoundFunction<decltype(&::CoInitializeEx)> enter_apartment(L"ole32.dll",
                                                                              "CoInitializeEx");
  static const LateBoundFunction<decltype(&::ShellExecuteW)> shell_execute(L"shell32.dll",
                                                                           "ShellExecuteW");
  const auto execute = shell_execute.get();
  if (execute == nullptr) return nullptr;
  // Already in an apartment, the call only counts once more; never left, as
  // the program's main thread stays in it until the end.
  if (const auto enter = enter_apartment.get()) {
    enter(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  }
  return execute(owner, verb, file, parameters, directory, show);
}

void Win32Shell::OpenUrl(const std::string& url) {
  // The default verb; a failure is not reported.
  shell_execute_(owner_, nullptr, Utf8ToWide(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace kestrune
