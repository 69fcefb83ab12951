#include "core/base/time_zone.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/fake_zone.h"
#include "tests/support/wall_moments.h"

namespace kestrune {
namespace {

using Kind = WallReading::Kind;

struct ReadingCase {
  const char* name;
  ChangesZone (*zone)();
  WallMoment wall;
  Kind kind;
  UtcMoment first;
  UtcMoment second;  // the same as first unless the reading repeats
};

UtcMoment Utc(int year, int month, int day, int hour, int minute, int second = 0) {
  return ChangesZone::UtcOf(year, month, day, hour, minute, second);
}

class ResolveWallTest : public testing::TestWithParam<ReadingCase> {};

TEST_P(ResolveWallTest, NamesTheMomentsAWallReadingHas) {
  const ReadingCase& c = GetParam();
  const ChangesZone zone = c.zone();
  const WallReading reading = ResolveWall(zone, c.wall);
  EXPECT_EQ(reading.kind, c.kind);
  EXPECT_EQ(reading.first, c.first);
  EXPECT_EQ(reading.second, c.second);
  if (c.kind != Kind::kSkipped) {
    EXPECT_EQ(ToWall(zone, reading.first), c.wall);
    EXPECT_EQ(ToWall(zone, reading.second), c.wall);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Zones, ResolveWallTest,
    testing::Values(ReadingCase{"BerlinBeforeTheJump", BerlinZone, Wall(2027, 3, 28, 1, 59, 59),
                                Kind::kOnce, Utc(2027, 3, 28, 0, 59, 59),
                                Utc(2027, 3, 28, 0, 59, 59)},
                    ReadingCase{"BerlinInTheGap", BerlinZone, Wall(2027, 3, 28, 2, 30),
                                Kind::kSkipped, Utc(2027, 3, 28, 1, 0), Utc(2027, 3, 28, 1, 0)},
                    ReadingCase{"BerlinGapsFirstReading", BerlinZone, Wall(2027, 3, 28, 2, 0),
                                Kind::kSkipped, Utc(2027, 3, 28, 1, 0), Utc(2027, 3, 28, 1, 0)},
                    ReadingCase{"BerlinAfterTheJump", BerlinZone, Wall(2027, 3, 28, 3, 0),
                                Kind::kOnce, Utc(2027, 3, 28, 1, 0), Utc(2027, 3, 28, 1, 0)},
                    ReadingCase{"BerlinOverlap", BerlinZone, Wall(2027, 10, 31, 2, 30),
                                Kind::kTwice, Utc(2027, 10, 31, 0, 30), Utc(2027, 10, 31, 1, 30)},
                    ReadingCase{"BerlinOverlapsFirstReading", BerlinZone, Wall(2027, 10, 31, 2, 0),
                                Kind::kTwice, Utc(2027, 10, 31, 0, 0), Utc(2027, 10, 31, 1, 0)},
                    ReadingCase{"BerlinAfterTheOverlap", BerlinZone, Wall(2027, 10, 31, 3, 0),
                                Kind::kOnce, Utc(2027, 10, 31, 2, 0), Utc(2027, 10, 31, 2, 0)},
                    ReadingCase{"NewYorkInTheGap", NewYorkZone, Wall(2027, 3, 14, 2, 30),
                                Kind::kSkipped, Utc(2027, 3, 14, 7, 0), Utc(2027, 3, 14, 7, 0)},
                    ReadingCase{"NewYorkOverlap", NewYorkZone, Wall(2027, 11, 7, 1, 30),
                                Kind::kTwice, Utc(2027, 11, 7, 5, 30), Utc(2027, 11, 7, 6, 30)},
                    ReadingCase{"LordHoweHalfHourGap", LordHoweZone, Wall(2027, 10, 3, 2, 15),
                                Kind::kSkipped, Utc(2027, 10, 2, 15, 30), Utc(2027, 10, 2, 15, 30)},
                    ReadingCase{"LordHoweAfterItsGap", LordHoweZone, Wall(2027, 10, 3, 2, 30),
                                Kind::kOnce, Utc(2027, 10, 2, 15, 30), Utc(2027, 10, 2, 15, 30)},
                    ReadingCase{"LordHoweHalfHourOverlap", LordHoweZone, Wall(2027, 4, 4, 1, 45),
                                Kind::kTwice, Utc(2027, 4, 3, 14, 45), Utc(2027, 4, 3, 15, 15)},
                    ReadingCase{"LordHoweAfterItsOverlap", LordHoweZone, Wall(2027, 4, 4, 2, 0),
                                Kind::kOnce, Utc(2027, 4, 3, 15, 30), Utc(2027, 4, 3, 15, 30)}),
    [](const testing::TestParamInfo<ReadingCase>& info) { return std::string(info.param.name); });

TEST(TimeZoneTest, WallReadingsFollowTheOffsetAtEachMoment) {
  const ChangesZone berlin = BerlinZone();
  EXPECT_EQ(ToWall(berlin, Utc(2027, 3, 28, 0, 59, 59)), Wall(2027, 3, 28, 1, 59, 59));
  EXPECT_EQ(ToWall(berlin, Utc(2027, 3, 28, 1, 0)), Wall(2027, 3, 28, 3, 0));
  EXPECT_EQ(ToWall(berlin, Utc(2027, 10, 31, 0, 59, 59)), Wall(2027, 10, 31, 2, 59, 59));
  EXPECT_EQ(ToWall(berlin, Utc(2027, 10, 31, 1, 0)), Wall(2027, 10, 31, 2, 0));
}

TEST(TimeZoneTest, DateTimeValuesAreWallReadingsBitForBit) {
  for (const DateTime value :
       {EncodeDateTime(2027, 3, 28, 2, 30, 0), EncodeDateTime(2028, 2, 29, 23, 59, 59, 999),
        EncodeDateTime(1899, 12, 30, 0, 0, 0), EncodeDateTime(9999, 12, 31, 23, 59, 59, 999)}) {
    EXPECT_EQ(DateTimeFromWall(WallFromDateTime(value)), value);
  }
  EXPECT_EQ(WallFromDateTime(EncodeDateTime(2027, 3, 28, 2, 30, 0)), Wall(2027, 3, 28, 2, 30));
}

}  // namespace
}  // namespace kestrune
