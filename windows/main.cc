#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <objbase.h>

#include <cstdlib>

#include "core/program/program.h"
#include "windows/services/module_path.h"
#include "windows/services/run_options.h"
#include "windows/win32_program_host.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES | ICC_DATE_CLASSES |
                                                        ICC_BAR_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  // The shell's URL handlers expect a single-threaded apartment.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);

  kestrune::RunOptions options = kestrune::ParseRunOptions(kestrune::CommandLineArguments(),
                                                           std::getenv(kestrune::kDryRunVariable));
  int exit_code = 0;
  {
    kestrune::Win32ProgramHost host(kestrune::ExecutablePath(), std::move(options));
    exit_code = kestrune::RunProgram(host);
  }
  CoUninitialize();
  return exit_code;
}
