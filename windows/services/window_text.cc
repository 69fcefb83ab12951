#include "windows/services/window_text.h"

namespace kestrune {

std::wstring WindowText(HWND window) {
  // Read into a buffer that grows until the text fits, never by asking the
  // length first: for another program's window GetWindowTextLength sends a
  // message that a hung program never answers, while GetWindowText reads
  // the title the system keeps. Most texts fit at the first read.
  std::wstring text(256, L'\0');
  for (;;) {
    const int room = static_cast<int>(text.size());
    const int copied = GetWindowTextW(window, text.data(), room);
    if (copied < room - 1) {
      text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
      return text;
    }
    text.resize(text.size() * 2);
  }
}

}  // namespace kestrune
