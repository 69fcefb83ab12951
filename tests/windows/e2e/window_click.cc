// Works the running program's main window from outside, as an automation
// tool does: finds it by its class, each control by its fixed ID, and clicks
// a button (BM_CLICK) or types into an editor (WM_SETTEXT, which the editor
// reports as a change) in the order given. Exits 1 when there is no main
// window, 2 for a name with no control.
//   kestrune_window_click RBCondition CBWaitProgram EDProgram=firefox BTNStart
#include <windows.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "os/windows/utf16.h"
#include "windows/views/control_ids.h"

namespace {

// Sent with a time limit: a click that opens a message box in the program
// returns only when the box goes, which nobody here would do.
void Send(HWND control, UINT message, WPARAM wparam, LPARAM lparam) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(control, message, wparam, lparam, SMTO_NORMAL, 5000, &result);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const HWND window = FindWindowW(kestrune::kMainWindowClass, nullptr);
  if (window == nullptr) {
    std::fprintf(stderr, "no main window\n");
    return 1;
  }
  for (int i = 1; i < argc; ++i) {
    const std::wstring step = argv[i];
    const std::size_t equals = step.find(L'=');
    const std::string name = kestrune::WideToUtf8(step.substr(0, equals));
    HWND control = nullptr;
    try {
      control = GetDlgItem(window, kestrune::ControlIdOf(name));
    } catch (const std::exception&) {
    }
    if (control == nullptr) {
      std::fprintf(stderr, "no control %s\n", name.c_str());
      return 2;
    }
    if (equals == std::wstring::npos) {
      Send(control, BM_CLICK, 0, 0);
    } else {
      const std::wstring text = step.substr(equals + 1);
      Send(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
  }
  return 0;
}
