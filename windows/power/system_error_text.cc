#include "windows/power/system_error_text.h"

#include "os/windows/utf16.h"

namespace kestrune {

std::string SystemErrorText(DWORD error) {
  wchar_t buffer[512];
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                error, 0, buffer, ARRAYSIZE(buffer), nullptr);
  while (length > 0 && (buffer[length - 1] == L'\n' || buffer[length - 1] == L'\r')) --length;
  return WideToUtf8(std::wstring(buffer, length));
}

}  // namespace kestrune
