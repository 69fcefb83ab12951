// Prints whether each named control of the running program's main window
// takes input, one line each ("CBWarn disabled"), for the scripts that
// check the whole program from outside, as an automation tool finds the
// controls: by the window's class and the controls' fixed IDs. Exits 1 when
// no main window is there.
//   kestrune_control_state_probe.exe CBWarn BTNStop ...
#include <windows.h>

#include <cstdio>
#include <string>

#include "os/windows/utf16.h"
#include "windows/views/control_ids.h"

int wmain(int argc, wchar_t** argv) {
  const HWND window = FindWindowW(kestrune::kMainWindowClass, nullptr);
  if (window == nullptr) {
    std::fprintf(stderr, "no main window\n");
    return 1;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string name = kestrune::WideToUtf8(argv[i]);
    const HWND control = GetDlgItem(window, kestrune::ControlIdOf(name));
    std::printf("%s %s\n", name.c_str(),
                control == nullptr         ? "missing"
                : IsWindowEnabled(control) ? "enabled"
                                           : "disabled");
  }
  return 0;
}
