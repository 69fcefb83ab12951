#pragma once

#include <string>

namespace kestrune {

// The core speaks UTF-8; Windows' wide-character APIs speak UTF-16. Invalid
// input converts as far as it is valid, never throws.
std::wstring Utf8ToWide(const std::string& utf8);
std::string WideToUtf8(const std::wstring& wide);

}  // namespace kestrune
