/*
 * Checks that moments turn into text and back as regional patterns ask, for a year-first 24-hour
 * locale and a month-first 12-hour one. A moment is a floating-point day count: the whole part
 * picks the day, the size of the fraction the time of day. Tables of fixed cases cover writing,
 * reading and refusal, and pseudo-random moments send written text back through the readers. The
 * remaining tests change the patterns under a live converter or hand a pattern straight to the
 * formatter. Parsed values are compared with plain equality, so a reader must yield the very same
 * number as the Encode functions.
 */
#include "core/base/date_time_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/base/error.h"
#include "tests/support/pinned_locales.h"

namespace kestrune {
namespace {

class DateTimeTextTest : public testing::Test {
 protected:
  // The formats must stay declared above the converters: members are built in declaration order,
  // and each converter is handed its formats object on construction. The test framework builds a
  // fresh fixture for each test, so a pattern changed in one does not reach another.
  FixedLocaleFormats chinese_formats_ = ChineseStyleFormats();
  FixedLocaleFormats us_formats_ = UsStyleFormats();
  DateTimeText chinese_{chinese_formats_};
  DateTimeText us_{us_formats_};
};

struct Shown {
  DateTime value;
  const char* chinese_date;
  const char* chinese_time;
  const char* us_date;
  const char* us_time;
};

TEST_F(DateTimeTextTest, FormatsDatesAndTimesInBothPinnedLocales) {
  // Hours 0 and 12 both show as 12 on the 12-hour clock and differ only in AM or PM. The 999 ms
  // after 23:59:59 are cut, not rounded, or the text would move on to midnight. In -1.25 the day
  // is -1, the one before 1899-12-30, and the 0.25 still counts forward from that day's midnight,
  // giving 6:00.
  const Shown cases[] = {
      {EncodeDateTime(2026, 2, 5, 9, 5, 7), "2026/2/5", "9:05:07", "2/5/2026", "9:05:07 AM"},
      {EncodeDateTime(2026, 12, 15, 0, 30, 0), "2026/12/15", "0:30:00", "12/15/2026",
       "12:30:00 AM"},
      {EncodeDateTime(2026, 12, 15, 12, 0, 0), "2026/12/15", "12:00:00", "12/15/2026",
       "12:00:00 PM"},
      {EncodeDateTime(2026, 12, 15, 23, 59, 59, 999), "2026/12/15", "23:59:59", "12/15/2026",
       "11:59:59 PM"},
      {EncodeDateTime(1, 1, 1, 13, 0, 0), "0001/1/1", "13:00:00", "1/1/0001", "1:00:00 PM"},
      {EncodeDateTime(9999, 12, 31, 0, 0, 0), "9999/12/31", "0:00:00", "12/31/9999", "12:00:00 AM"},
      {-1.25, "1899/12/29", "6:00:00", "12/29/1899", "6:00:00 AM"},
  };
  for (const Shown& c : cases) {
    SCOPED_TRACE(c.chinese_date);
    EXPECT_EQ(chinese_.DateToText(c.value), c.chinese_date);
    EXPECT_EQ(chinese_.TimeToText(c.value), c.chinese_time);
    EXPECT_EQ(us_.DateToText(c.value), c.us_date);
    EXPECT_EQ(us_.TimeToText(c.value), c.us_time);
  }
}

TEST_F(DateTimeTextTest, DateTimeTextLeavesOutAnExactMidnight) {
  EXPECT_EQ(chinese_.DateTimeToText(EncodeDate(2026, 2, 16)), "2026/2/16");
  EXPECT_EQ(us_.DateTimeToText(EncodeDate(2026, 2, 16)), "2/16/2026");
  // A hair before midnight is midnight once rounded to the millisecond.
  EXPECT_EQ(chinese_.DateTimeToText(EncodeDate(2026, 2, 16) - 1e-10), "2026/2/16");

  // One millisecond past midnight brings the time back although it shows as 0:00:00, so the choice
  // rests on the millisecond value and not on the written text.
  EXPECT_EQ(chinese_.DateTimeToText(EncodeDateTime(2026, 2, 16, 0, 0, 0, 1)), "2026/2/16 0:00:00");
  EXPECT_EQ(chinese_.DateTimeToText(EncodeDateTime(2026, 2, 16, 10, 30, 0, 250)),
            "2026/2/16 10:30:00");
  EXPECT_EQ(us_.DateTimeToText(EncodeDateTime(2026, 2, 16, 22, 30, 5)), "2/16/2026 10:30:05 PM");
}

struct Parsed {
  const char* text;
  DateTime value;
};

TEST_F(DateTimeTextTest, ParsesDates) {
  // A one-digit year lands in the 2000s, so "1/1/1" is 2001, while four digits are taken as they
  // stand and "0001/1/1" is year 1. Leading zeros and surrounding blanks change nothing.
  const Parsed chinese_cases[] = {
      {"2026/2/15", EncodeDate(2026, 2, 15)},      {"2026/02/05", EncodeDate(2026, 2, 5)},
      {"  2026/2/15 \t", EncodeDate(2026, 2, 15)}, {"2024/2/29", EncodeDate(2024, 2, 29)},
      {"1/1/1", EncodeDate(2001, 1, 1)},           {"0001/1/1", EncodeDate(1, 1, 1)},
      {"9999/12/31", EncodeDate(9999, 12, 31)},    {"1899/12/29", -1.0},
  };
  for (const Parsed& c : chinese_cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(chinese_.TextToDate(c.text), c.value);
  }
  const Parsed us_cases[] = {
      {"2/15/2026", EncodeDate(2026, 2, 15)},
      {"12/1/2026", EncodeDate(2026, 12, 1)},
      {"02/05/2026", EncodeDate(2026, 2, 5)},
  };
  for (const Parsed& c : us_cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(us_.TextToDate(c.text), c.value);
  }
}

TEST_F(DateTimeTextTest, ParsesTimes) {
  const Parsed chinese_cases[] = {
      {"0:00:00", 0.0},
      {"9:05:07", EncodeTime(9, 5, 7)},
      {"09:05:07", EncodeTime(9, 5, 7)},
      {" 23:59:59 ", EncodeTime(23, 59, 59)},
      {"12:30:00", EncodeTime(12, 30, 0)},
  };
  for (const Parsed& c : chinese_cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(chinese_.TextToTime(c.text), c.value);
  }
  // 12 AM is hour 0 and 12 PM stays 12; other PM hours gain 12, so "1:05:09 pm" is 13:05:09. The
  // designator is matched in either case.
  const Parsed us_cases[] = {
      {"12:00:00 AM", 0.0},
      {"12:30:00 PM", EncodeTime(12, 30, 0)},
      {"1:05:09 pm", EncodeTime(13, 5, 9)},
      {"11:59:59 PM", EncodeTime(23, 59, 59)},
      {"9:00:00 am", EncodeTime(9, 0, 0)},
  };
  for (const Parsed& c : us_cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(us_.TextToTime(c.text), c.value);
  }
}

TEST_F(DateTimeTextTest, RejectsTextsThatAreNoDate) {
  // The whole text has to fit the pattern and name a real day: wrong separators, missing parts,
  // trailing characters, a time after the date and a five-digit year are refused, not partly read.
  const char* const chinese_cases[] = {
      "2026/2/30",  "2026-12-15",         "",       "abc",      "2026/13/1", "2026/0/1",
      "2026/2/15x", "2026/2/15 10:00:00", "2026/2", "2026//15", "/2/15",     "20260/2/15"};
  for (const char* text : chinese_cases) {
    SCOPED_TRACE(text);
    try {
      chinese_.TextToDate(text);
      // Reached only when the call returns without throwing. The handler then checks that the
      // message quotes the input unchanged, which for an empty text leaves just the two quotes.
      ADD_FAILURE() << "accepted";
    } catch (const ConversionError& error) {
      EXPECT_EQ(std::string(error.what()), "'" + std::string(text) + "' is not a valid date");
    }
  }
  // "13/1/2026" must fail and not be retried with the day first, since a silent swap would turn a
  // typing error into another date.
  const char* const us_cases[] = {"13/1/2026", "2/30/2026", "2026/2/15", " "};
  for (const char* text : us_cases) {
    SCOPED_TRACE(text);
    EXPECT_THROW(us_.TextToDate(text), ConversionError);
  }
}

TEST_F(DateTimeTextTest, RejectsTextsThatAreNoTime) {
  const char* const chinese_cases[] = {"25:00:00", "24:00:00", "1:60:00",    "1:00:60", "1:00",
                                       "",         "abc",      "1:00:00 PM", "1.00.00", "-1:00:00"};
  for (const char* text : chinese_cases) {
    SCOPED_TRACE(text);
    try {
      chinese_.TextToTime(text);
      ADD_FAILURE() << "accepted";
    } catch (const ConversionError& error) {
      EXPECT_EQ(std::string(error.what()), "'" + std::string(text) + "' is not a valid time");
    }
  }
  // With a designator in the pattern the hour runs from 1 to 12, so 0 AM and 13 PM are both
  // refused. The designator and the space before it are required as well.
  const char* const us_cases[] = {"1:00:00",     "0:00:00 AM", "13:00:00 PM", "1:00:00 XM",
                                  "1:00:00 AMX", "1:00:00PM",  "13:00:00"};
  for (const char* text : us_cases) {
    SCOPED_TRACE(text);
    EXPECT_THROW(us_.TextToTime(text), ConversionError);
  }
}

// Whatever the formatter writes must read back as the same day and the same
// whole second, for moments anywhere in years 1..9999.
TEST_F(DateTimeTextTest, FormattedTextsReadBackInBothPinnedLocales) {
  // The fixed seed repeats the same moments on every run with a given standard library, so a
  // failure can be reproduced.
  std::mt19937_64 random(46068);
  std::uniform_int_distribution<std::int64_t> day_number(-693593, 2958465);
  std::uniform_int_distribution<int> ms_of_day(0, 86399999);
  for (int i = 0; i < 20000; ++i) {
    const std::int64_t day = day_number(random);
    const int ms = ms_of_day(random);
    // A plain sum would be wrong before day 0: day -1 at 6:00 is -1.25, not -0.75.
    const DateTime value = CombineDateAndTime(static_cast<double>(day), ms / kMillisecondsPerDay);
    // Integer division drops the milliseconds that the text does not carry: 1999 becomes 1000
    // before it is turned into a fraction of a day.
    const DateTime whole_second = (ms / 1000) * 1000 / kMillisecondsPerDay;
    for (const DateTimeText* text : {&chinese_, &us_}) {
      const std::string date = text->DateToText(value);
      const std::string time = text->TimeToText(value);
      // ASSERT stops at the first mismatch, where EXPECT could report thousands of them.
      ASSERT_EQ(text->TextToDate(date), static_cast<double>(day)) << date;
      ASSERT_EQ(text->TextToTime(time), whole_second) << time;
    }
  }
}

// The patterns are asked at every use, so a change of the regional settings
// while the program runs takes effect at the next conversion.
TEST_F(DateTimeTextTest, FollowsAChangeOfTheLocaleAtOnce) {
  const DateTime value = EncodeDateTime(2026, 2, 15, 14, 5, 0);
  chinese_formats_.SetShortDatePattern("dd.MM.yyyy");
  chinese_formats_.SetLongTimePattern("HH:mm");
  EXPECT_EQ(chinese_.DateTimeToText(value), "15.02.2026 14:05");
  EXPECT_EQ(chinese_.TextToDate("15.02.2026"), EncodeDate(2026, 2, 15));
  EXPECT_EQ(chinese_.TextToTime("14:05"), EncodeTime(14, 5, 0));
  // The layout that was valid before the change is refused now; there is no fallback to the
  // earlier pattern.
  EXPECT_THROW(chinese_.TextToDate("2026/2/15"), ConversionError);
}

struct PatternCase {
  const char* pattern;
  const char* text;
};

TEST(FormatWithPatternTest, HandlesTokensQuotesAndLiterals) {
  const DateTime value = EncodeDateTime(2007, 3, 4, 15, 6, 8, 900);
  // One or two letters "y" give two digits, three or four the full year. Day and month runs longer
  // than two letters still give two-digit numbers, not names. Quoted text loses its quotes, and
  // the 900 ms do not round the 8 seconds up.
  const PatternCase cases[] = {
      {"d dd M MM", "4 04 3 03"},
      {"yy y yyy yyyy", "07 07 2007 2007"},
      {"H HH h hh m mm s ss", "15 15 3 03 6 06 8 08"},
      {"tt t", "PM P"},
      {"yyyy'年'M'月'd'日'", "2007年3月4日"},
      {"\"d\" 'M' x/-.", "d M x/-."},
      {"HHmmss", "150608"},
      {"dddd MMMM", "04 03"},
  };
  for (const PatternCase& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(FormatWithPattern(value, c.pattern, "AM", "PM"), c.text);
  }
  EXPECT_EQ(FormatWithPattern(EncodeTime(0, 5, 0), "hh:mm", "AM", "PM"), "12:05");
  // A single "t" takes the first character of the designator, not its first byte, which would cut
  // a multi-byte character apart.
  EXPECT_EQ(FormatWithPattern(EncodeTime(9, 5, 0), "t h:mm", "上午", "下午"), "上 9:05");
}

// Locales beyond the pinned two: two-digit years, no separators, CJK
// designators before the hour, and a time without seconds.
TEST(OtherLocalesTest, ReadBackWhatTheyWrite) {
  FixedLocaleFormats formats("dd.MM.yy", "tth:mm", "上午", "下午");
  const DateTimeText text(formats);
  EXPECT_EQ(text.DateToText(EncodeDate(2049, 2, 15)), "15.02.49");
  // Two-digit years pivot between 49 and 50: 49 is read as 2049, 50 as 1950.
  EXPECT_EQ(text.TextToDate("15.02.49"), EncodeDate(2049, 2, 15));
  EXPECT_EQ(text.TextToDate("15.02.50"), EncodeDate(1950, 2, 15));
  EXPECT_EQ(text.TimeToText(EncodeTime(21, 7, 30)), "下午9:07");
  // The pattern shows no seconds, so the 30 seconds written above are lost and the time reads back
  // as 21:07:00.
  EXPECT_EQ(text.TextToTime("下午9:07"), EncodeTime(21, 7, 0));
  EXPECT_EQ(text.TextToTime("上午12:00"), 0.0);
  EXPECT_THROW(text.TextToTime("9:07"), ConversionError);

  formats.SetShortDatePattern("yyyyMMdd");
  formats.SetLongTimePattern("Hmmss");
  EXPECT_EQ(text.TextToDate("20260215"), EncodeDate(2026, 2, 15));
  EXPECT_EQ(text.TimeToText(EncodeTime(9, 30, 5)), "93005");
  // Without separators the hour gets what the two-digit minute and second leave over: 9 in
  // "93005", 21 in "213005". Taking two digits for the hour at once would read 93.
  EXPECT_EQ(text.TextToTime("93005"), EncodeTime(9, 30, 5));
  EXPECT_EQ(text.TextToTime("213005"), EncodeTime(21, 30, 5));
}

}  // namespace
}  // namespace kestrune
