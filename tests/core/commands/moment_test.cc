#include "core/commands/moment.h"

#include <gtest/gtest.h>

#include "tests/support/fake_clock.h"

namespace kestrune {
namespace {

TEST(MomentTest, ATimeOfDayIsTodayUntilItsSecondHasBegunThenTomorrow) {
  const struct {
    FakeClock now;
    MomentRequest moment;
    DateTime expected;
  } cases[] = {
      {{2026, 12, 16, 10, 0, 0},
       {std::nullopt, 23, 30, 0},
       EncodeDateTime(2026, 12, 16, 23, 30, 0)},
      {{2026, 12, 16, 23, 29, 59, 999},
       {std::nullopt, 23, 30, 0},
       EncodeDateTime(2026, 12, 16, 23, 30, 0)},
      // Equal is past: arming for the current second would be refused as expired.
      {{2026, 12, 16, 23, 30, 0},
       {std::nullopt, 23, 30, 0},
       EncodeDateTime(2026, 12, 17, 23, 30, 0)},
      {{2026, 12, 16, 23, 30, 0, 1},
       {std::nullopt, 23, 30, 0},
       EncodeDateTime(2026, 12, 17, 23, 30, 0)},
      // Across the month, year and leap day.
      {{2026, 12, 31, 23, 59, 0}, {std::nullopt, 0, 5, 0}, EncodeDateTime(2027, 1, 1, 0, 5, 0)},
      {{2028, 2, 28, 12, 0, 0}, {std::nullopt, 11, 0, 0}, EncodeDateTime(2028, 2, 29, 11, 0, 0)},
      {{2026, 4, 30, 0, 0, 0}, {std::nullopt, 0, 0, 0}, EncodeDateTime(2026, 5, 1, 0, 0, 0)},
      // A full date and time is taken as given, past or not: the program judges it.
      {{2026, 12, 16, 10, 0, 0},
       {CivilDate{2025, 1, 2}, 3, 4, 5},
       EncodeDateTime(2025, 1, 2, 3, 4, 5)},
      {{2026, 12, 16, 10, 0, 0},
       {CivilDate{2026, 12, 16}, 10, 0, 0},
       EncodeDateTime(2026, 12, 16, 10, 0, 0)},
  };
  for (const auto& c : cases) {
    const CivilDate d = DecodeDate(c.now.Now());
    const CivilTime t = DecodeTime(c.now.Now());
    SCOPED_TRACE(testing::Message() << d.year << "-" << d.month << "-" << d.day << " " << t.hour
                                    << ":" << t.minute << ":" << t.second << "." << t.millisecond);
    // Bit for bit: the program compares these values with its clock's.
    EXPECT_EQ(ResolveMoment(c.moment, c.now.Now()), c.expected);
  }
}

}  // namespace
}  // namespace kestrune
