#include "windows/services/win32_shell.h"

#include "os/windows/utf16.h"

namespace kestrune {

void Win32Shell::OpenUrl(const std::string& url) {
  // The default verb; a failure is not reported.
  shell_execute_(owner_, nullptr, Utf8ToWide(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace kestrune
