#pragma once

#include <string>

#include "core/base/locale_formats.h"

namespace kestrune {

// The user's regional settings, asked afresh at every use so a change in the
// control panel takes effect at once.
class Win32LocaleFormats : public LocaleFormats {
 public:
  std::string ShortDatePattern() const override;
  std::string LongTimePattern() const override;
  std::string AmDesignator() const override;
  std::string PmDesignator() const override;
  std::string ThousandSeparator() const override;
  std::chrono::weekday FirstDayOfWeek() const override;
};

// LOCALE_IFIRSTDAYOFWEEK's digit (0 Monday ... 6 Sunday) as a day; Monday
// for anything else.
std::chrono::weekday WeekdayFromLocaleDigit(const std::string& digit);

// Rewrites a Windows date or time picture into the tokens the core's
// conversions know: "y" and "yyy" become "yy" and "yyyy", "t" becomes "tt",
// the era "g"/"gg" is dropped. Quoted literals pass unchanged.
std::string NormalizeWindowsPattern(const std::string& picture);

}  // namespace kestrune
