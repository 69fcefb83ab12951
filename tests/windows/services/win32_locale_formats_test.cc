#include "windows/services/win32_locale_formats.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/base/date_time.h"
#include "core/base/date_time_text.h"

namespace kestrune {
namespace {

TEST(NormalizeWindowsPatternTest, RewritesPicturesIntoTheCoreTokens) {
  const struct {
    const char* picture;
    const char* pattern;
  } cases[] = {
      {"yyyy/M/d", "yyyy/M/d"},      // zh-CN short date
      {"H:mm:ss", "H:mm:ss"},        // zh-CN long time
      {"M/d/yyyy", "M/d/yyyy"},      // en-US
      {"h:mm:ss tt", "h:mm:ss tt"},  // en-US
      {"d/M/y", "d/M/yy"},           // a one-digit year token
      {"dd.MM.yyy", "dd.MM.yyyy"},   // the three-letter year is the full year
      {"t h:mm:ss", "tt h:mm:ss"},   // one-letter designator
      {"gg yyyy/M/d", "yyyy/M/d"},   // the era goes
      {"H'h'mm", "H'h'mm"},          // quoted literals are kept as they are
      {"yyyy'年'M'月'd'日'", "yyyy'年'M'月'd'日'"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NormalizeWindowsPattern(c.picture), c.pattern) << c.picture;
  }
}

TEST(WeekdayFromLocaleDigitTest, WindowsCountsTheWeekFromMonday) {
  const struct {
    const char* digit;
    std::chrono::weekday day;
  } cases[] = {
      {"0", std::chrono::Monday},
      {"5", std::chrono::Saturday},
      {"6", std::chrono::Sunday},
      // What the system should never give starts the week on Monday.
      {"7", std::chrono::Monday},
      {"", std::chrono::Monday},
      {"10", std::chrono::Monday},
  };
  for (const auto& c : cases) EXPECT_EQ(WeekdayFromLocaleDigit(c.digit), c.day) << c.digit;
}

// The patterns the system gives must round-trip through the core's
// conversions, whatever the prefix's locale.
TEST(Win32LocaleFormatsTest, TheSystemFormsRoundTripThroughTheCoreConversions) {
  Win32LocaleFormats formats;
  DateTimeText texts(formats);
  const DateTime date = EncodeDate(2031, 12, 9);
  const DateTime time = EncodeTime(21, 7, 5);
  EXPECT_EQ(texts.TextToDate(texts.DateToText(date)), date) << formats.ShortDatePattern();
  EXPECT_EQ(texts.TextToTime(texts.TimeToText(time)), time) << formats.LongTimePattern();
}

}  // namespace
}  // namespace kestrune
