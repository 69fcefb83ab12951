/*
 * Looks up the stored language choice through the shared settings key table.
 */
#include "core/settings/language_setting.h"

#include "core/settings/ini_file.h"

namespace kestrune {

std::string ReadLanguageChoice(const IniFile& file) {
  return ReadTextSetting(file, SettingKey::kLanguage);
}

}  // namespace kestrune
