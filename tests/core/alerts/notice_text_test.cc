/*
 * Covers the text of a heads-up: the locale's long time pattern is reduced to one without seconds,
 * and the summary puts the target in that form before the action's name. The date is added only
 * when the target lies on another day than the current time.
 */
#include "core/alerts/notice_text.h"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(ShortTimePatternTest, LeavesOutTheSecondsAndWhatBelongsToThem) {
  const struct {
    const char* long_form;
    const char* short_form;
  } rows[] = {
      {"HH:mm:ss", "HH:mm"},
      {"H:mm:ss", "H:mm"},
      {"h:mm:ss tt", "h:mm tt"},
      {"tt h:mm:ss", "tt h:mm"},
      {"HH.mm.ss", "HH.mm"},
      {"H时m分s秒", "H时m分"},
      {"H'时'mm'分'ss'秒'", "H'时'mm'分'"},
      {"HH:mm", "HH:mm"},
      {"'s' HH:mm", "'s' HH:mm"},
      {"", ""},
  };
  // Seconds go together with the separator before them or the unit after them: H时m分s秒 keeps 分 but
  // loses 秒. A quoted 's' is literal text and stays.
  for (const auto& row : rows) {
    EXPECT_EQ(ShortTimePattern(row.long_form), row.short_form) << row.long_form;
  }
}

TEST(HeadsUpSummaryTest, TimeInTheLocalesShortFormAndTheActionsName) {
  const DateTime evening = EncodeDateTime(2026, 12, 15, 23, 30, 45);
  const DateTime same_day = EncodeDateTime(2026, 12, 15, 23, 25, 45);
  // Less than 24 hours before the target, so it is the calendar day that counts, not the distance.
  const DateTime day_before = EncodeDateTime(2026, 12, 14, 23, 40, 0);
  const struct {
    const char* name;
    FixedLocaleFormats locale;
    DateTime now;
    const char* expected;
  } rows[] = {
      {"24-hour", {"yyyy/M/d", "HH:mm:ss"}, same_day, "将在 23:30 关机"},
      {"12-hour with designator",
       {"yyyy/M/d", "tt h:mm:ss", "上午", "下午"},
       same_day,
       "将在 下午 11:30 关机"},
      {"another day adds the date",
       {"yyyy/M/d", "HH:mm:ss"},
       day_before,
       "将在 2026/12/15 23:30 关机"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(HeadsUpSummary(evening, row.now, "关机", row.locale, UserTexts()), row.expected)
        << row.name;
  }
}

}  // namespace
}  // namespace kestrune
