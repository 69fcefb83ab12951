#pragma once

#include <string>

#include "core/settings/settings_keys.h"

namespace kestrune {

class IniFile;

// Section "Set": "auto" (the default) follows the system's language; a
// language tag ("en", "zh_TW", "zh-Hans") picks that language. The program
// only reads it, so a file from before it existed reads the same.
constexpr const char* kLanguageKey = SettingsKeyOf(SettingKey::kLanguage).key;
constexpr const char* kAutomaticLanguage = SettingsKeyOf(SettingKey::kLanguage).default_text;

std::string ReadLanguageChoice(const IniFile& file);

}  // namespace kestrune
