#include "core/base/outcome_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/fake_clock.h"
#include "tests/support/fake_keep_awake.h"

namespace kestrune {
namespace {

TEST(LastOutcomeLogTest, PassesEveryLineOnAndKeepsTheLastWithItsMoment) {
  FakeClock clock(2026, 12, 15, 23, 30, 0, 999);
  RecordingOutcomeLog journal;
  LastOutcomeLog log(journal, clock);
  EXPECT_EQ(log.Last(), "");
  log.Write("armed: 关机 at 2026-12-15 23:45:00");
  clock.AdvanceMs(15 * 60000);
  log.Write("request: shutdown");
  EXPECT_THAT(journal.lines,
              testing::ElementsAre("armed: 关机 at 2026-12-15 23:45:00", "request: shutdown"));
  EXPECT_EQ(log.Last(), "2026-12-15 23:45:00 request: shutdown") << "seconds are cut, not rounded";
}

}  // namespace
}  // namespace kestrune
