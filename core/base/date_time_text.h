#pragma once

#include <string>

#include "core/base/date_time.h"
#include "core/base/locale_formats.h"

namespace kestrune {

// Date and time texts in the locale's short date and long time forms. The
// parse functions accept what the format functions produce with the same
// pattern and raise ConversionError with "'%s' is not a valid date" /
// "'%s' is not a valid time" otherwise.
class DateTimeText {
 public:
  explicit DateTimeText(const LocaleFormats& formats) : formats_(formats) {}

  std::string DateToText(DateTime value) const;
  std::string TimeToText(DateTime value) const;
  // The short date text, a blank and the long time text; the date alone when
  // the time of day is exactly 00:00:00.
  std::string DateTimeToText(DateTime value) const;

  // Whole day, no fraction.
  DateTime TextToDate(const std::string& text) const;
  // Time of day only, date part 0.
  DateTime TextToTime(const std::string& text) const;

  const LocaleFormats& formats() const { return formats_; }

 private:
  const LocaleFormats& formats_;
};

// Pattern-level functions, usable without a LocaleFormats object.
std::string FormatWithPattern(DateTime value, const std::string& pattern, const std::string& am,
                              const std::string& pm);

}  // namespace kestrune
