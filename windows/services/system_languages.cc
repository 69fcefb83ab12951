#include "windows/services/system_languages.h"

#include <windows.h>

#include "os/windows/utf16.h"

namespace kestrune {

std::vector<std::string> SystemUiLanguages() {
  ULONG count = 0;
  ULONG length = 0;
  if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &length) || length == 0)
    return {};
  std::wstring buffer(length, L'\0');
  if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, buffer.data(), &length)) return {};
  // A list of names, each ended by a null, the whole list by one more.
  std::vector<std::string> languages;
  for (std::size_t at = 0; at < buffer.size() && buffer[at] != L'\0';) {
    const std::wstring name(buffer.c_str() + at);
    languages.push_back(WideToUtf8(name));
    at += name.size() + 1;
  }
  return languages;
}

}  // namespace kestrune
