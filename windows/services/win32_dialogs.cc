/*
 * Puts up message boxes through Show, which adds the common style and the title to each caller's
 * buttons and icon.
 */
#include "windows/services/win32_dialogs.h"

#include "os/windows/utf16.h"

namespace kestrune {

int Win32Dialogs::Show(const std::string& text, UINT type) {
  return message_box_(nullptr, Utf8ToWide(text).c_str(), Utf8ToWide(title_).c_str(),
                      type | kCommonStyle);
}

void Win32Dialogs::ShowMessage(const std::string& text) {
  Show(text, MB_OK);
}

void Win32Dialogs::ShowError(const std::string& text) {
  Show(text, MB_OK | MB_ICONERROR);
}

bool Win32Dialogs::AskYesNo(const std::string& text) {
  // A box that fails returns 0, which counts as no.
  return Show(text, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace kestrune
