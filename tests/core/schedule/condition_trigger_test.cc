#include "core/schedule/condition_trigger.h"

#include <gtest/gtest.h>

#include "tests/support/fake_clock.h"
#include "tests/support/fake_conditions.h"

namespace kestrune {
namespace {

using std::chrono::milliseconds;

// A quiet network for one minute, read once a second with the readings the
// test makes: the fake counters run on `counters_clock`, which is elapsed
// time, while the readings' wall clock may jump.
struct QuietMinute {
  QuietMinute() : sources(counters_clock) {
    sources.activity.network_bytes_per_second = 0;
    Condition quiet;
    quiet.kind = ConditionKind::kQuiet;
    quiet.minutes = 1;
    quiet.network_kilobytes_per_second = 50;
    auto started = ConditionPlanWatch::Start({quiet}, sources.Sources(),
                                             ConditionTrigger::SteadyMoment(reading), [] {});
    trigger = std::make_unique<ConditionTrigger>(std::move(started.watch), reading);
  }
  // One second on; the wall clock also moves `jump_minutes` and the offset
  // `offset_change` with it.
  void Second(int jump_minutes = 0, int offset_change = 0) {
    counters_clock.AdvanceMs(1000);
    reading.local += (1000.0 + jump_minutes * 60000.0) / kMillisecondsPerDay;
    reading.utc_offset_minutes += offset_change;
    trigger->FollowClock(reading, zone);
  }
  bool Due() const { return trigger->Due(reading.local, reading.local); }

  FakeClock counters_clock{2027, 3, 28, 1, 59, 0};
  ClockReading reading{EncodeDateTime(2027, 3, 28, 1, 59, 0), 60};
  FixedOffsetZone zone;
  FakeConditionSources sources;
  std::unique_ptr<ConditionTrigger> trigger;
};

TEST(ConditionTriggerTest, SummerTimeDoesNotBreakTheCountButASetClockDoes) {
  QuietMinute summer;
  for (int i = 0; i < 30; ++i) summer.Second();
  // 02:00 becomes 03:00: the same second in UTC.
  summer.Second(60, 60);
  for (int i = 0; i < 29; ++i) summer.Second();
  EXPECT_FALSE(summer.Due()) << "59 s since the first quiet reading";
  summer.Second();
  EXPECT_TRUE(summer.Due()) << "a minute of quiet, the hour the clock skipped not counted";
  EXPECT_FALSE(summer.trigger->Moment());

  QuietMinute set;
  for (int i = 0; i < 30; ++i) set.Second();
  // The clock set an hour on: nobody knows whether that hour was quiet.
  set.Second(60, 0);
  for (int i = 0; i < 40; ++i) set.Second();
  EXPECT_FALSE(set.Due());
  EXPECT_EQ(set.trigger->Progress()[0].held_seconds, 40);
}

TEST(ConditionTriggerTest, SaysWhatIsAwaitedThenThatItIsMetAndThePostponesTimeLeft) {
  QuietMinute q;
  const UserTexts english(Language::kEnglish);
  for (int i = 0; i < 60; ++i) q.Second();
  EXPECT_EQ(q.trigger->Line(q.reading.local, "", english),
            "Quiet: network below 50 KB/s for 0/1 min");
  EXPECT_FALSE(q.Due());
  q.Second();
  EXPECT_TRUE(q.Due());
  EXPECT_EQ(q.trigger->Line(q.reading.local, "", english), "Conditions met");
  EXPECT_EQ(q.trigger->WarningCount(q.reading.local), 30);
  ASSERT_TRUE(q.trigger->Postpone(2, q.reading.local));
  q.Second();
  EXPECT_EQ(q.trigger->Line(q.reading.local, "", english),
            "Postponed: conditions count again in 2 min 0 s");
  EXPECT_FALSE(q.Due());
  for (int i = 0; i < 119; ++i) q.Second();
  EXPECT_EQ(q.trigger->Line(q.reading.local, "", english),
            "Postponed: conditions count again in 0 min 1 s");
  q.Second();
  EXPECT_TRUE(q.Due()) << "still quiet when the postpone is over";
}

}  // namespace
}  // namespace kestrune
