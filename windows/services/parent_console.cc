/*
 * Sends text to wherever the program's output can go. The constructor tries to attach to the
 * parent's console; Write prefers the standard handle and falls back to CONOUT$, opened once and
 * kept for later calls.
 */
#include "windows/services/parent_console.h"

#include <windows.h>

#include "os/windows/utf16.h"

namespace kestrune {

ParentConsole::ParentConsole() {
  attached_ = AttachConsole(ATTACH_PARENT_PROCESS) != FALSE;
}

ParentConsole::~ParentConsole() {
  if (console_output_ != nullptr) CloseHandle(console_output_);
  // Detaches only if the constructor attached.
  if (attached_) FreeConsole();
}

bool ParentConsole::Write(bool error_stream, const std::string& text) {
  HANDLE handle = GetStdHandle(error_stream ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  if ((handle == nullptr || handle == INVALID_HANDLE_VALUE) && attached_) {
    // A GUI program started from a console without redirection gets no
    // standard handles; the console's own screen buffer still takes text.
    if (console_output_ == nullptr) {
      console_output_ = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
      // Stored as null, so the destructor closes only a real handle and the next write tries
      // again.
      if (console_output_ == INVALID_HANDLE_VALUE) console_output_ = nullptr;
    }
    handle = console_output_;
  }
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  DWORD mode = 0;
  DWORD written = 0;
  // GetConsoleMode succeeds only for a console, which tells it from a redirected file or pipe.
  if (GetConsoleMode(handle, &mode)) {
    const std::wstring wide = Utf8ToWide(text);
    return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) !=
           FALSE;
  }
  return WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) !=
         FALSE;
}

}  // namespace kestrune
