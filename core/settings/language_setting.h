#pragma once

#include <string>

namespace kestrune {

class IniFile;

// Section "Set": "auto" (the default) follows the system's language; a
// language tag ("en", "zh_TW", "zh-Hans") picks that language. The program
// only reads it, so a file from before it existed reads the same.
constexpr const char* kLanguageKey = "Lang";
constexpr const char* kAutomaticLanguage = "auto";

std::string ReadLanguageChoice(const IniFile& file);

}  // namespace kestrune
