/*
 * Checks that weekday text and the seven-bit day set turn into each other without loss. The first
 * test sends text through ParseWeekdays, compares the bits, then writes the set out with
 * WeekdaysText and parses that again. The second builds sets directly and checks membership,
 * adding, removing and masking, with no text parsed.
 */
#include "core/base/weekday_set.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kestrune {
namespace {

using namespace std::chrono;

struct DaysTextCase {
  const char* text;
  std::optional<std::int32_t> bits;  // none: refused
  const char* written;               // how the set reads back
};

// Monday is bit 0, Sunday bit 6.
TEST(WeekdaySetTest, ReadsNamesRangesAndListsAndWritesThemBackInWeekOrder) {
  const DaysTextCase cases[] = {
      {"mon-fri", 0x1f, "mon,tue,wed,thu,fri"},
      {"mon,wed,fri", 0x15, "mon,wed,fri"},
      {"sun", 0x40, "sun"},
      {"SAT,Sun", 0x60, "sat,sun"},
      {"fri-mon", 0x71, "mon,fri,sat,sun"},  // a range wraps over the week end
      {"mon-sun", 0x7f, "mon,tue,wed,thu,fri,sat,sun"},
      {"tue-tue", 0x02, "tue"},
      {"wed,mon-tue,wed", 0x07, "mon,tue,wed"},
      {"", std::nullopt, ""},
      {"monday", std::nullopt, ""},
      {"mon,", std::nullopt, ""},
      {",mon", std::nullopt, ""},
      {"mon-", std::nullopt, ""},
      {"mon-fri-sun", std::nullopt, ""},
      {"mon wed", std::nullopt, ""},
      {"1-5", std::nullopt, ""},
  };
  for (const DaysTextCase& c : cases) {
    const std::optional<WeekdaySet> days = ParseWeekdays(c.text);
    // ASSERT_EQ ends the test on a mismatch, so past the next line both optionals hold a value and
    // may be dereferenced.
    ASSERT_EQ(days.has_value(), c.bits.has_value()) << c.text;
    if (!days) continue;
    EXPECT_EQ(days->Bits(), *c.bits) << c.text;
    EXPECT_EQ(WeekdaysText(*days), c.written) << c.text;
    // The written form may differ from the input: "fri-mon" becomes "mon,fri,sat,sun", which must
    // still parse to 0x71.
    EXPECT_EQ(ParseWeekdays(WeekdaysText(*days)), days) << "reads back: " << c.text;
  }
}

TEST(WeekdaySetTest, BitsNameTheDaysTheSetHolds) {
  const WeekdaySet weekdays = WeekdaySet::FromBits(0x1f);
  EXPECT_TRUE(weekdays.Has(Monday));
  EXPECT_TRUE(weekdays.Has(Friday));
  EXPECT_FALSE(weekdays.Has(Saturday));
  EXPECT_FALSE(weekdays.Has(Sunday));
  EXPECT_EQ(WeekdaySet::None().With(Sunday).Bits(), 0x40);
  // 0x7f without bit 2 (0x04) leaves 0x7b.
  EXPECT_EQ(WeekdaySet::EveryDay().Without(Wednesday).Bits(), 0x7b);
  EXPECT_EQ(WeekdaySet::FromBits(0x17f), WeekdaySet::EveryDay()) << "higher bits dropped";
  EXPECT_TRUE(WeekdaySet::FromBits(0).Empty());
  EXPECT_EQ(WeekdaysText(WeekdaySet::None()), "");
}

}  // namespace
}  // namespace kestrune
