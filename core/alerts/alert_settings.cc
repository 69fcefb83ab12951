#include "core/alerts/alert_settings.h"

#include "core/settings/ini_file.h"

namespace kestrune {

std::int32_t SnoozeMinutesFromText(const std::string& stored) {
  return NumberSettingFromText(SettingKey::kSnoozeMinutes, stored);
}

std::int32_t NotifyMinutesFromText(const std::string& stored) {
  return NumberSettingFromText(SettingKey::kNotifyMinutes, stored);
}

AlertSettings ReadAlertSettings(const IniFile& file) {
  return {ReadNumberSetting(file, SettingKey::kSnoozeMinutes),
          ReadNumberSetting(file, SettingKey::kNotifyMinutes),
          ReadNumberSetting(file, SettingKey::kKeepAwake) != 0,
          ReadNumberSetting(file, SettingKey::kWakeToRun) != 0};
}

std::string PostponeCaption(std::int32_t snooze_minutes, const UserTexts& texts) {
  return FillIn(texts[Text::kPostpone], {std::to_string(snooze_minutes)});
}

}  // namespace kestrune
