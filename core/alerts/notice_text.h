#pragma once

#include <string>

#include "core/alerts/notifier.h"
#include "core/base/date_time.h"
#include "core/base/locale_formats.h"
#include "core/base/user_texts.h"

namespace kestrune {

// The locale's short time form, made from its long one by leaving out the
// seconds together with the separator before them ("HH:mm:ss" -> "HH:mm",
// "h:mm:ss tt" -> "h:mm tt") or, for a form that names its units, the unit
// after them ("H时m分s秒" -> "H时m分").
std::string ShortTimePattern(const std::string& long_time_pattern);

// "将在 23:30 关机": the target in the locale's short time, preceded by its
// short date when the target falls on another day than `now`; the action by
// its display name.
std::string HeadsUpSummary(DateTime target, DateTime now, const std::string& action_name,
                           const LocaleFormats& locale, const UserTexts& texts);

// The whole notice, with the postpone caption following the snooze minutes.
Notice HeadsUpNotice(DateTime target, DateTime now, const std::string& action_name,
                     const std::string& body, std::int32_t snooze_minutes,
                     const LocaleFormats& locale, const UserTexts& texts);

// The notice of a moment that passed while the computer slept: the action
// and its moment (with its date when that is not the day of `woke_at`), and
// the moment the computer was back.
Notice MissedNotice(DateTime target, DateTime woke_at, const std::string& action_name,
                    const LocaleFormats& locale, const UserTexts& texts);

}  // namespace kestrune
