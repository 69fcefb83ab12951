#include "core/schedule/countdown_line.h"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(CountdownLineTextTest, WholeUnitsEitherWayRoundAndNoDays) {
  const DateTime now = EncodeDateTime(2026, 12, 15, 10, 0, 0, 250);
  const struct {
    DateTime target;
    const char* line;
  } rows[] = {
      {EncodeDateTime(2026, 12, 15, 11, 1, 1, 750), "距离关机还有1小时1分1秒"},
      {EncodeDateTime(2026, 12, 15, 10, 0, 0, 250), "距离关机还有0小时0分0秒"},
      {EncodeDateTime(2026, 12, 15, 10, 0, 1, 249), "距离关机还有0小时0分0秒"},
      // Just passed: counted as far behind as it would be ahead.
      {EncodeDateTime(2026, 12, 15, 9, 59, 57, 750), "距离关机还有0小时0分2秒"},
      {EncodeDateTime(2026, 12, 22, 8, 40, 0, 250), "距离关机还有166小时40分0秒"},
      // Billions of seconds away: the 32-bit parts stay whole.
      {EncodeDateTime(9999, 12, 31, 11, 2, 3, 250), "距离关机还有69890257小时2分3秒"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(CountdownLine(now, row.target, "关机", UserTexts()), row.line);
  EXPECT_EQ(CountdownLine(now, now, "", UserTexts()), "距离还有0小时0分0秒")
      << "a kind with no name";
}

}  // namespace
}  // namespace kestrune
