/*
 * Checks NextOccurrence against a table of wall clock readings. A row gives a time of day, the
 * chosen weekdays, a zone and the present moment, and the one parameterised body compares the
 * moment found, its skipped flag and its day. The rows step over month and year ends, over the
 * hours that zone changes leave out or repeat, and over weekdays that are not chosen. A separate
 * test at the end covers a set with no day in it.
 */
#include "core/schedule/next_occurrence.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/fake_zone.h"
#include "tests/support/wall_moments.h"

namespace kestrune {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// With returns the set that holds the added day, so its result is assigned back on each pass. An
// empty list leaves None.
WeekdaySet Days(std::initializer_list<weekday> days) {
  WeekdaySet set = WeekdaySet::None();
  for (const weekday day : days) set = set.With(day);
  return set;
}

// zone is a function rather than a zone, so a row builds its zone when its test runs. For a
// skipped reading, expected is the moment after the jump.
struct OccurrenceCase {
  const char* name;
  ChangesZone (*zone)();
  milliseconds time_of_day;
  WeekdaySet days;
  WallMoment now;
  WallMoment expected;
  bool skipped;
};

class NextOccurrenceTest : public testing::TestWithParam<OccurrenceCase> {};

TEST_P(NextOccurrenceTest, ComesOnTheNextChosenDayAfterNow) {
  const OccurrenceCase& c = GetParam();
  const ChangesZone zone = c.zone();
  const std::optional<Occurrence> next = NextOccurrence(c.time_of_day, c.days, c.now, zone);
  // Has to end the test on failure, because the lines below read through next, which is undefined
  // for an empty optional.
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->at, c.expected);
  EXPECT_EQ(next->skipped, c.skipped);
  // The day belongs to the chosen reading, not to where the jump lands. In these rows both share a
  // date: 03:00 less an hour is 02:00, and 02:30 gives 01:30.
  EXPECT_EQ(next->day, floor<days>(c.skipped ? c.expected - 1h : c.expected));
}

const WeekdaySet kEveryDay = WeekdaySet::EveryDay();

// Now must lie strictly before the result: at 09:59:59.999 the 10:00 of today counts, at 10:00
// sharp it is tomorrow's. A reading inside a gap comes at the end of the jump, so Berlin's 02:30
// becomes 03:00 and not 03:30, and Lord Howe's 02:10 becomes 02:30. In an overlap the plain
// reading is expected, and once the clock shows 02:45 the next one is a day later.
INSTANTIATE_TEST_SUITE_P(
    Days, NextOccurrenceTest,
    testing::Values(
        OccurrenceCase{"LaterToday", BerlinZone, 10h, kEveryDay, Wall(2027, 1, 6, 9, 59, 59, 999),
                       Wall(2027, 1, 6, 10, 0), false},
        OccurrenceCase{"NowIsNotLater", BerlinZone, 10h, kEveryDay, Wall(2027, 1, 6, 10, 0),
                       Wall(2027, 1, 7, 10, 0), false},
        OccurrenceCase{"IntoLeapDay", BerlinZone, 10h, kEveryDay, Wall(2028, 2, 28, 11, 0),
                       Wall(2028, 2, 29, 10, 0), false},
        OccurrenceCase{"OverNoLeapDay", BerlinZone, 10h, kEveryDay, Wall(2027, 2, 28, 11, 0),
                       Wall(2027, 3, 1, 10, 0), false},
        OccurrenceCase{"IntoTheNewYear", BerlinZone, 0h, kEveryDay,
                       Wall(2027, 12, 31, 23, 59, 59, 500), Wall(2028, 1, 1, 0, 0), false},
        OccurrenceCase{"BerlinGapCarriedOutAtTheJump", BerlinZone, 2h + 30min, kEveryDay,
                       Wall(2027, 3, 27, 23, 0), Wall(2027, 3, 28, 3, 0), true},
        OccurrenceCase{"BerlinDayAfterTheGap", BerlinZone, 2h + 30min, kEveryDay,
                       Wall(2027, 3, 28, 3, 10), Wall(2027, 3, 29, 2, 30), false},
        OccurrenceCase{"BerlinOverlapIsTheReading", BerlinZone, 2h + 30min, kEveryDay,
                       Wall(2027, 10, 31, 1, 0), Wall(2027, 10, 31, 2, 30), false},
        OccurrenceCase{"BerlinOverlapPassed", BerlinZone, 2h + 30min, kEveryDay,
                       Wall(2027, 10, 31, 2, 45), Wall(2027, 11, 1, 2, 30), false},
        OccurrenceCase{"NewYorkGap", NewYorkZone, 2h, kEveryDay, Wall(2027, 3, 13, 22, 0),
                       Wall(2027, 3, 14, 3, 0), true},
        OccurrenceCase{"NewYorkOverlap", NewYorkZone, 1h + 15min, kEveryDay,
                       Wall(2027, 11, 7, 0, 30), Wall(2027, 11, 7, 1, 15), false},
        OccurrenceCase{"LordHoweHalfHourGap", LordHoweZone, 2h + 10min, kEveryDay,
                       Wall(2027, 10, 2, 20, 0), Wall(2027, 10, 3, 2, 30), true},
        OccurrenceCase{"LordHoweHalfHourOverlap", LordHoweZone, 1h + 50min, kEveryDay,
                       Wall(2027, 4, 3, 23, 0), Wall(2027, 4, 4, 1, 50), false},
        // 2027-01-01 is a Friday.
        OccurrenceCase{"WeekdaysFromFridayEvening", BerlinZone, 7h,
                       Days({Monday, Tuesday, Wednesday, Thursday, Friday}),
                       Wall(2027, 1, 1, 18, 0), Wall(2027, 1, 4, 7, 0), false},
        OccurrenceCase{"OneWeekdayLaterThatDay", BerlinZone, 7h, Days({Wednesday}),
                       Wall(2027, 1, 6, 6, 0), Wall(2027, 1, 6, 7, 0), false},
        OccurrenceCase{"OneWeekdayPassedComesAWeekLater", BerlinZone, 7h, Days({Wednesday}),
                       Wall(2027, 1, 6, 8, 0), Wall(2027, 1, 13, 7, 0), false},
        OccurrenceCase{"SundaysOnlyReachTheGap", BerlinZone, 2h + 30min, Days({Sunday}),
                       Wall(2027, 3, 21, 3, 0), Wall(2027, 3, 28, 3, 0), true},
        OccurrenceCase{"LeapDayAsTheOnlyWeekday", BerlinZone, 9h, Days({Tuesday}),
                       Wall(2028, 2, 23, 9, 0), Wall(2028, 2, 29, 9, 0), false}),
    [](const testing::TestParamInfo<OccurrenceCase>& info) {
      // Becomes the end of the test's name, so names must differ between rows and hold letters,
      // digits or underscores.
      return std::string(info.param.name);
    });

// 10:00 is still to come today, yet with no day allowed the answer is an empty optional.
TEST(NextOccurrenceTest, NoDayChosenHasNoOccurrence) {
  EXPECT_FALSE(
      NextOccurrence(10h, WeekdaySet::None(), Wall(2027, 1, 6, 9, 0), BerlinZone()).has_value());
}

}  // namespace
}  // namespace kestrune
