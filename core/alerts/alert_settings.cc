/*
 * Turns the stored alert texts into minutes that are within range, and fills the postpone caption
 * with a number of minutes.
 */
#include "core/alerts/alert_settings.h"

#include <algorithm>

#include "core/settings/ini_file.h"

namespace kestrune {

std::int32_t SnoozeMinutesFromText(const std::string& stored) {
  // A stored 0 becomes 1 and a stored 700 becomes 600.
  return std::clamp(ParseProfileInteger(stored, kDefaultSnoozeMinutes), kFewestSnoozeMinutes,
                    kMostSnoozeMinutes);
}

std::int32_t NotifyMinutesFromText(const std::string& stored) {
  // The lower bound is 0 because that value switches the notice off.
  return std::clamp(ParseProfileInteger(stored, kDefaultNotifyMinutes), 0, kMostNotifyMinutes);
}

AlertSettings ReadAlertSettings(const IniFile& file) {
  constexpr const char* kSection = "Set";
  return {SnoozeMinutesFromText(file.ReadString(kSection, kSnoozeKey, "")),
          NotifyMinutesFromText(file.ReadString(kSection, kNotifyKey, ""))};
}

std::string PostponeCaption(std::int32_t snooze_minutes, const UserTexts& texts) {
  return FillIn(texts[Text::kPostpone], {std::to_string(snooze_minutes)});
}

}  // namespace kestrune
