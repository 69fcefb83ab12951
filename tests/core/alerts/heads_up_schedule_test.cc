/*
 * Checks when a heads-up is due and what the schedule answers to a run of events. The first test
 * takes the moment calculation alone, row by row. The second feeds events to a schedule that keeps
 * its state between calls, and compares the step after each one: show, withdraw or nothing. Time
 * comes only from the events, so sleep, late ticks and a clock set back are just unusual values of
 * it.
 */
#include "core/alerts/heads_up_schedule.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace kestrune {
namespace {

DateTime At(int hour, int minute, int second = 0, int ms = 0, int day = 15) {
  return EncodeDateTime(2026, 12, day, hour, minute, second, ms);
}

struct MomentRow {
  const char* name;
  DateTime now;
  std::int32_t notify_minutes;
  bool already_given;
  std::optional<DateTime> expected;
};

TEST(HeadsUpMomentTest, FollowsTheTable) {
  // With 5 minutes' notice the moment is 23:25, and it counts only while it is still ahead: at
  // 23:24:59.999 it is given, at 23:25 sharp it is not. In the last row 1440 minutes lead back to
  // 23:30 the day before, half an hour after that row's clock.
  const DateTime target = At(23, 30);
  const MomentRow rows[] = {
      {"far: N minutes before", At(22, 0), 5, false, At(23, 25)},
      {"one ms more than N", At(23, 24, 59, 999), 5, false, At(23, 25)},
      {"exactly N ahead: too near", At(23, 25), 5, false, std::nullopt},
      {"nearer than N", At(23, 28), 5, false, std::nullopt},
      {"target passed", At(23, 31), 5, false, std::nullopt},
      {"off", At(22, 0), 0, false, std::nullopt},
      {"negative is off", At(22, 0), -3, false, std::nullopt},
      {"given already", At(22, 0), 5, true, std::nullopt},
      {"a day ahead", At(23, 0, 0, 0, 14), 1440, false, At(23, 30, 0, 0, 14)},
  };
  for (const MomentRow& row : rows) {
    const std::optional<DateTime> moment =
        HeadsUpMoment(target, row.notify_minutes, row.now, row.already_given);
    // Has to stop the test on a mismatch, since the lines below read the expected value whenever a
    // moment came back.
    ASSERT_EQ(moment.has_value(), row.expected.has_value()) << row.name;
    if (moment) {
      // Times are fractions of a day in a double, so subtracting minutes may differ from the
      // encoded time in the last bits.
      EXPECT_DOUBLE_EQ(*moment, *row.expected) << row.name;
    }
  }
}

// One event of a scenario and the step the schedule answers with.
struct Event {
  enum Kind { kArm, kTick, kDisarm, kDismiss } kind;
  DateTime at;          // the clock at the event
  DateTime target = 0;  // for kArm
  // Left at nothing in most events, so a scenario spells out only the steps where something should
  // happen.
  HeadsUpStep expected = HeadsUpStep::kNothing;
};

struct Scenario {
  const char* name;
  std::vector<Event> events;
};

// Plays the events in order on one fresh schedule, so state carries over within a scenario but not
// into the next.
void RunScenario(const Scenario& scenario) {
  HeadsUpSchedule schedule;
  int index = 0;
  for (const Event& event : scenario.events) {
    HeadsUpStep step = HeadsUpStep::kNothing;
    switch (event.kind) {
      case Event::kArm:
        // The notice is fixed at 5 minutes here, so a target of 23:30 is due at 23:25 and one of
        // 23:40 at 23:35.
        step = schedule.Arm(event.target, 5, event.at);
        break;
      case Event::kTick:
        step = schedule.Tick(event.at);
        break;
      case Event::kDisarm:
        step = schedule.Disarm();
        break;
      case Event::kDismiss:
        // Gives no step back, so the event is compared as nothing; its effect shows in the events
        // that follow.
        schedule.Dismissed();
        break;
    }
    // Carries on after a mismatch, so one wrong step can make later events of the same scenario
    // fail too. The first index reported, counted from 0, is the one to look at.
    EXPECT_EQ(step, event.expected) << scenario.name << ", event " << index;
    ++index;
  }
}

constexpr auto kShow = HeadsUpStep::kShow;
constexpr auto kWithdraw = HeadsUpStep::kWithdraw;
constexpr auto kNothing = HeadsUpStep::kNothing;

TEST(HeadsUpScheduleTest, Scenarios) {
  const DateTime target = At(23, 30);
  // Re-arming is the subtle part. In the pending case the same target is armed again at
  // 23:25:00.5, when it is already nearer than 5 minutes; working the moment out afresh would drop
  // the notice, while keeping 23:25 lets the tick at 23:25:01 show it. After a dismissal the same
  // target must stay quiet, even at its end and on disarming, because nothing is left on screen to
  // withdraw. A different target starts over, which is what lets a daily repeat notify again.
  const Scenario scenarios[] = {
      {"shown once at its moment, withdrawn at the target",
       {{Event::kArm, At(23, 0), target},
        {Event::kTick, At(23, 24, 59, 999)},
        {Event::kTick, At(23, 25), 0, kShow},
        {Event::kTick, At(23, 25, 1)},
        {Event::kTick, At(23, 29, 59, 999)},
        {Event::kTick, At(23, 30), 0, kWithdraw},
        {Event::kTick, At(23, 30, 1)}}},
      {"armed too near: never shown",
       {{Event::kArm, At(23, 27), target}, {Event::kTick, At(23, 28)}, {Event::kTick, At(23, 30)}}},
      {"slept through the moment and the target: nothing late",
       {{Event::kArm, At(23, 0), target},
        {Event::kTick, At(23, 31), 0, kNothing},
        {Event::kTick, At(23, 31, 1)}}},
      {"a late tick before the target still shows",
       {{Event::kArm, At(23, 0), target}, {Event::kTick, At(23, 29, 30), 0, kShow}}},
      {"disarm while pending: nothing to withdraw, nothing shown later",
       {{Event::kArm, At(23, 0), target},
        {Event::kDisarm, At(23, 10)},
        {Event::kTick, At(23, 25)}}},
      {"disarm while shown withdraws it",
       {{Event::kArm, At(23, 0), target},
        {Event::kTick, At(23, 25), 0, kShow},
        {Event::kDisarm, At(23, 26), 0, kWithdraw},
        {Event::kTick, At(23, 27)}}},
      {"postpone while shown: withdrawn, shown again before the new target",
       {{Event::kArm, At(23, 0), target},
        {Event::kTick, At(23, 25), 0, kShow},
        {Event::kArm, At(23, 26), At(23, 40), kWithdraw},
        {Event::kTick, At(23, 30)},
        {Event::kTick, At(23, 35), 0, kShow}}},
      {"postpone to a target nearer than N: withdrawn, not shown again",
       {{Event::kArm, At(23, 0), target},
        {Event::kTick, At(23, 25), 0, kShow},
        {Event::kArm, At(23, 29), At(23, 32), kWithdraw},
        {Event::kTick, At(23, 31)}}},
      {"re-arming the same target neither repeats nor withdraws",
       {{Event::kArm, At(23, 0), target},
        {Event::kTick, At(23, 25), 0, kShow},
        {Event::kArm, At(23, 26), target},
        {Event::kTick, At(23, 27)}}},
      {"re-arming the same target while pending keeps the moment",
       {{Event::kArm, At(23, 0), target},
        {Event::kArm, At(23, 25, 0, 500), target},
        {Event::kTick, At(23, 25, 1), 0, kShow}}},
      {"dismissed by the user: not withdrawn, not repeated",
       {{Event::kArm, At(23, 0), target},
        {Event::kTick, At(23, 25), 0, kShow},
        {Event::kDismiss, At(23, 26)},
        {Event::kArm, At(23, 26), target},
        {Event::kTick, At(23, 27)},
        {Event::kTick, At(23, 30)},
        {Event::kDisarm, At(23, 31)}}},
      {"a daily repeat notifies every day",
       {{Event::kArm, At(22, 0), target},
        {Event::kTick, At(23, 25), 0, kShow},
        {Event::kTick, At(23, 30), 0, kWithdraw},
        {Event::kArm, At(23, 30, 1), At(23, 30, 0, 0, 16)},
        {Event::kTick, At(23, 25, 0, 0, 16), 0, kShow},
        {Event::kTick, At(23, 30, 0, 0, 16), 0, kWithdraw},
        {Event::kArm, At(23, 30, 1, 0, 16), At(23, 30, 0, 0, 17)},
        {Event::kTick, At(23, 25, 0, 0, 17), 0, kShow}}},
      {"a daily re-arm while the old notice is up replaces it",
       {{Event::kArm, At(22, 0), target},
        {Event::kTick, At(23, 25), 0, kShow},
        {Event::kArm, At(23, 29), At(23, 30, 0, 0, 16), kWithdraw},
        {Event::kTick, At(23, 25, 0, 0, 16), 0, kShow}}},
      {"the clock set back after the notice: not shown twice",
       {{Event::kArm, At(22, 0), target},
        {Event::kTick, At(23, 25), 0, kShow},
        {Event::kTick, At(23, 0)},
        {Event::kTick, At(23, 25)}}},
  };
  for (const Scenario& scenario : scenarios) RunScenario(scenario);
}

}  // namespace
}  // namespace kestrune
