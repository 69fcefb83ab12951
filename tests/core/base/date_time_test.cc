/*
 * Checks the date arithmetic, where a moment is a double counting days from 1899-12-30 with the
 * time of day as its fraction. Edge dates, a walk through the whole calendar and random moments go
 * through encoding and back, and the rest covers validation, splitting and combining, and whole
 * units between two moments. Most comparisons are exact on purpose, because equal moments are
 * expected to be the same double however they were reached. The last test holds the fake clock to
 * that as well.
 */
#include "core/base/date_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "tests/support/fake_clock.h"

namespace kestrune {
namespace {

struct EdgeDate {
  int year, month, day;
  double value;
};

TEST(DateTimeTest, EncodesAndDecodesEdgeDates) {
  // 1900 is no leap year, so February 28 is 60 and March 1 is 61; 2000 is one, and day 36585 is
  // its February 29.
  const EdgeDate cases[] = {
      {1899, 12, 30, 0.0},       {1899, 12, 31, 1.0},    {1899, 12, 29, -1.0},
      {1900, 1, 1, 2.0},         {1900, 2, 28, 60.0},    {1900, 3, 1, 61.0},
      {2000, 1, 1, 36526.0},     {2000, 2, 29, 36585.0}, {2000, 3, 1, 36586.0},
      {2024, 2, 29, 45351.0},    {2026, 1, 1, 46023.0},  {1, 1, 1, -693593.0},
      {9999, 12, 31, 2958465.0},
  };
  for (const EdgeDate& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.value);
    const CivilDate decoded = DecodeDate(c.value);
    EXPECT_EQ(decoded.year, c.year);
    EXPECT_EQ(decoded.month, c.month);
    EXPECT_EQ(decoded.day, c.day);
  }
}

// Walks the whole calendar one day at a time with a plain next-day rule, so a
// slip of the day-number arithmetic anywhere in years 1..9999 shows.
TEST(DateTimeTest, EveryDayOfTheCalendarEncodesToConsecutiveNumbers) {
  int year = 1, month = 1, day = 1;
  for (std::int64_t n = -693593; n <= 2958465; ++n) {
    ASSERT_TRUE(IsValidDate(year, month, day)) << n;
    // Stops at the first wrong day, as one slip would otherwise fail for all the days after it,
    // out of some 3.65 million.
    ASSERT_EQ(EncodeDate(year, month, day), static_cast<double>(n));
    const CivilDate decoded = DecodeDate(static_cast<double>(n));
    ASSERT_EQ(decoded.year, year) << n;
    ASSERT_EQ(decoded.month, month) << n;
    ASSERT_EQ(decoded.day, day) << n;
    // The length of a month comes from the validity check alone, so a wrong leap rule there puts
    // the walk out of step with the day numbers.
    if (IsValidDate(year, month, day + 1)) {
      ++day;
    } else if (month < 12) {
      ++month;
      day = 1;
    } else {
      ++year;
      month = 1;
      day = 1;
    }
  }
  // The step after 9999-12-31 leads to January 1 of 10000, so the walk used up exactly the days
  // there are.
  EXPECT_EQ(year, 10000);
}

TEST(DateTimeTest, ValidatesDatesAndTimes) {
  EXPECT_TRUE(IsValidDate(2024, 2, 29));
  EXPECT_TRUE(IsValidDate(2000, 2, 29));
  // A century year is a leap year only when 400 divides it, which sets 1900 apart from 2000 above.
  EXPECT_FALSE(IsValidDate(1900, 2, 29));
  EXPECT_FALSE(IsValidDate(2026, 2, 29));
  EXPECT_FALSE(IsValidDate(2026, 4, 31));
  EXPECT_FALSE(IsValidDate(2026, 13, 1));
  EXPECT_FALSE(IsValidDate(2026, 0, 1));
  EXPECT_FALSE(IsValidDate(2026, 1, 0));
  EXPECT_FALSE(IsValidDate(0, 12, 31));
  EXPECT_FALSE(IsValidDate(10000, 1, 1));

  EXPECT_TRUE(IsValidTime(0, 0, 0, 0));
  EXPECT_TRUE(IsValidTime(23, 59, 59, 999));
  EXPECT_FALSE(IsValidTime(24, 0, 0, 0));
  EXPECT_FALSE(IsValidTime(1, 60, 0, 0));
  EXPECT_FALSE(IsValidTime(1, 0, 60, 0));
  EXPECT_FALSE(IsValidTime(1, 0, 0, 1000));
  EXPECT_FALSE(IsValidTime(-1, 0, 0, 0));
}

TEST(DateTimeTest, ValuesBefore1899CountTheTimeAwayFromZero) {
  // The whole part names the day and the fraction is the time whatever the sign: -1.25 is day -1
  // at 6:00, not 18:00 of the day before. Within such a day a later time is thus a smaller number,
  // so plain comparison does not give the order.
  EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0), -1.25);
  const CivilDate date = DecodeDate(-1.25);
  EXPECT_EQ(date.year, 1899);
  EXPECT_EQ(date.month, 12);
  EXPECT_EQ(date.day, 29);
  EXPECT_EQ(DecodeTime(-1.25).hour, 6);
  EXPECT_EQ(DatePart(-1.25), -1.0);
  EXPECT_EQ(TimePart(-1.25), 0.25);
  // For a negative day the time has to be subtracted; adding it would give -0.75, which lies in
  // day 0.
  EXPECT_EQ(CombineDateAndTime(-1.0, 0.25), -1.25);
  EXPECT_EQ(CombineDateAndTime(EncodeDate(1, 1, 1), EncodeTime(18, 0, 0)), -693593.75);

  // Between -1 and 0 the day is 1899-12-30 itself, as for the positive fraction.
  EXPECT_EQ(DecodeDate(-0.25).day, 30);
  EXPECT_EQ(DecodeTime(-0.25).hour, 6);
}

TEST(DateTimeTest, DecodeRoundsToWholeMilliseconds) {
  const DateTime morning = EncodeDateTime(2026, 2, 15, 10, 0, 0, 250);
  EXPECT_EQ(DecodeTime(morning).millisecond, 250);
  EXPECT_EQ(DecodeTime(morning).second, 0);

  // 0.1 ms before midnight rolls over instead of showing second 60.
  const DateTime almost_midnight =
      EncodeDate(2026, 2, 15) + (kMillisecondsPerDay - 0.1) / kMillisecondsPerDay;
  const CivilDate date = DecodeDate(almost_midnight);
  const CivilTime time = DecodeTime(almost_midnight);
  EXPECT_EQ(date.day, 16);
  EXPECT_EQ(time.hour, 0);
  EXPECT_EQ(time.minute, 0);
  EXPECT_EQ(time.second, 0);
  EXPECT_EQ(time.millisecond, 0);
  // The parts must round the same way as the decoding. If only the time rolled over, the result
  // would be midnight at the start of the 15th, a day too early.
  EXPECT_EQ(DatePart(almost_midnight), EncodeDate(2026, 2, 16));
  EXPECT_EQ(TimePart(almost_midnight), 0.0);

  // Sums of days and fractions land a hair off the millisecond; decoding must not care.
  const DateTime sum = EncodeDate(2026, 2, 15) + 10.0 / 24 + 250.0 / kMillisecondsPerDay;
  EXPECT_EQ(DecodeTime(sum).millisecond, 250);
}

TEST(DateTimeTest, RandomMomentsSurviveEncodeAndDecode) {
  // A fixed seed, so a failing run can be repeated.
  std::mt19937_64 random(20260215);
  std::uniform_int_distribution<std::int64_t> day_number(-693593, 2958465);
  std::uniform_int_distribution<int> ms_of_day(0, 86399999);
  for (int i = 0; i < 100000; ++i) {
    const CivilDate date = DecodeDate(static_cast<double>(day_number(random)));
    const int ms = ms_of_day(random);
    // Splits the milliseconds of a day into clock fields: 37845250 becomes 10 h, 30 min, 45 s and
    // 250 ms.
    const CivilTime t{ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000};
    const DateTime value =
        EncodeDateTime(date.year, date.month, date.day, t.hour, t.minute, t.second, t.millisecond);
    const CivilDate back_date = DecodeDate(value);
    const CivilTime back_time = DecodeTime(value);
    ASSERT_EQ(back_date.year, date.year);
    ASSERT_EQ(back_date.month, date.month);
    ASSERT_EQ(back_date.day, date.day);
    ASSERT_EQ(back_time.hour, t.hour);
    ASSERT_EQ(back_time.minute, t.minute);
    ASSERT_EQ(back_time.second, t.second);
    ASSERT_EQ(back_time.millisecond, t.millisecond);
    // Taking a moment apart and joining it again must give the identical double, also for days
    // before 1899.
    ASSERT_EQ(CombineDateAndTime(DatePart(value), TimePart(value)), value);
  }
}

TEST(DateTimeTest, CombineReplacesTheTimeOfDayAndKeepsTheDate) {
  const DateTime picker = EncodeDateTime(2026, 2, 15, 8, 0, 0, 500);
  EXPECT_EQ(CombineDateAndTime(picker, EncodeTime(22, 30, 0)),
            EncodeDateTime(2026, 2, 15, 22, 30, 0));
  // Only the time of day is taken from the second argument; its own date, February 15, must not
  // leak in.
  EXPECT_EQ(CombineDateAndTime(EncodeDate(2026, 3, 1), picker),
            EncodeDateTime(2026, 3, 1, 8, 0, 0, 500));
  // Plain addition is enough here because the day number is positive.
  EXPECT_EQ(EncodeDate(2026, 2, 15) + EncodeTime(12, 0, 0), EncodeDateTime(2026, 2, 15, 12, 0, 0));
}

struct Span {
  const char* name;
  double seconds;
  std::int64_t hours, minutes, whole_seconds;
};

TEST(DateTimeTest, WholeUnitsTruncateEachProductOnItsOwn) {
  // Each unit is the whole span in that unit, not what is left over: 3661.5 s are 61 minutes, not
  // 1. The 59.9999 s row would turn into a full minute if the span were first rounded to
  // milliseconds.
  const Span cases[] = {
      {"nothing", 0.0, 0, 0, 0},
      {"59.9 s", 59.9, 0, 0, 59},
      {"59.9999 s, not rounded to 60 first", 59.9999, 0, 0, 59},
      {"1 h 1 min 1.5 s", 3661.5, 1, 61, 3661},
      {"30.4 s", 30.4, 0, 0, 30},
      {"2 days and a bit", 2 * 86400 + 0.5, 48, 2880, 172800},
  };
  const DateTime a = EncodeDateTime(2026, 2, 15, 10, 0, 0, 250);
  for (const Span& c : cases) {
    SCOPED_TRACE(c.name);
    const DateTime b = a + c.seconds / kSecondsPerDay;
    EXPECT_EQ(WholeHoursBetween(a, b), c.hours);
    EXPECT_EQ(WholeMinutesBetween(a, b), c.minutes);
    EXPECT_EQ(WholeSecondsBetween(a, b), c.whole_seconds);
    // Swapping the moments changes nothing, as the distance has no sign.
    EXPECT_EQ(WholeHoursBetween(b, a), c.hours);
    EXPECT_EQ(WholeMinutesBetween(b, a), c.minutes);
    EXPECT_EQ(WholeSecondsBetween(b, a), c.whole_seconds);
  }
}

TEST(DateTimeTest, WholeUnitsSaturateInsteadOfOverflowing) {
  // Converting a double too large for the integer type is undefined in C++, so the limit has to be
  // applied before the cast.
  EXPECT_EQ(WholeSecondsBetween(1e300, 0.0), INT64_MAX);
}

TEST(FakeClockTest, AgreesBitForBitWithEncodedMoments) {
  FakeClock clock;
  clock.Set(2026, 2, 15, 10, 0, 0, 250);
  EXPECT_EQ(clock.Now(), EncodeDateTime(2026, 2, 15, 10, 0, 0, 250));

  // 250 ms plus 59750 ms is exactly one minute, so the clock must land on 10:01:00 with no stray
  // bits, while the 59.75 s passed since the start count as 59.
  clock.AdvanceMs(59750);
  EXPECT_EQ(clock.Now(), EncodeDateTime(2026, 2, 15, 10, 1, 0));
  EXPECT_EQ(WholeSecondsBetween(clock.Now(), EncodeDateTime(2026, 2, 15, 10, 0, 0, 250)), 59);

  clock.SetNow(EncodeDateTime(2026, 12, 31, 23, 59, 59, 999));
  // One millisecond carries through every field up to the year.
  clock.AdvanceMs(1);
  EXPECT_EQ(clock.Now(), EncodeDate(2027, 1, 1));
}

}  // namespace
}  // namespace kestrune
