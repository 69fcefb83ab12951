/*
 * Checks how a pending action is moved to a later moment, first as plain arithmetic on
 * PostponedTarget and then in the whole program run by a Harness. The program tests store an ini
 * text, start the program, press Start and let the fake timers run, then postpone either through
 * the schedule or through the warning window's button. They read the result from the schedule's
 * target, the windows, the stored ini and the log of power requests. The last two tests stand at
 * the end of the year 9999, where a later moment can no longer be written.
 */
#include "core/schedule/postpone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/program/program_commands.h"
#include "tests/core/schedule/scenario_steps.h"

namespace kestrune {
namespace {

using namespace scenario;

// Five minutes on 23:58 cross midnight to 00:03 of the next day. The last row adds 10000 minutes,
// which is 6 days, 22 hours and 40 minutes, to now and not to the target 250 ms earlier, so the
// result keeps those milliseconds.
TEST(PostponeTest, PostponeCountsFromTheLaterOfTheOldTargetAndNow) {
  const DateTime now = EncodeDateTime(2026, 12, 16, 23, 0, 0, 250);
  const struct {
    DateTime target;
    int minutes;
    DateTime expected;
  } cases[] = {
      {EncodeDateTime(2026, 12, 16, 23, 30, 0), 5, EncodeDateTime(2026, 12, 16, 23, 35, 0)},
      {EncodeDateTime(2026, 12, 16, 23, 58, 0), 5, EncodeDateTime(2026, 12, 17, 0, 3, 0)},
      // Already reached (the warning counts): from now, to the millisecond.
      {EncodeDateTime(2026, 12, 16, 22, 59, 50), 5, EncodeDateTime(2026, 12, 16, 23, 5, 0, 250)},
      {EncodeDateTime(2026, 12, 16, 23, 0, 0), 10000, EncodeDateTime(2026, 12, 23, 21, 40, 0, 250)},
  };
  for (const auto& c : cases) EXPECT_EQ(PostponedTarget(c.target, now, c.minutes), c.expected);
}

// Date mode, action 5 (suspend), warning on, armed at 10:00:00.250 for 10:01:00.
void ArmWithWarning(Harness& h, bool repeat, const std::string& more_set_keys = "") {
  // more_set_keys is added at the very end and so falls under [Set]; a key passed in it should
  // bring its own newline.
  h.PutIni(std::string("[CB]\nRBFS=1\nWarn=1\nCBCF=") + (repeat ? "1" : "0") +
           "\n[Set]\nRQ=2026/12/15\nSJ=10:01:00\nSD=5\n" + more_set_keys);
  // The ini is stored before this, as the program takes its settings from it when it starts.
  StartShown(h);
  Click(h, h.form->start_button);
  // A failed ASSERT leaves this helper, not the test that called it, which goes on with its next
  // line.
  ASSERT_TRUE(Armed(*h.form));
}

// Asks the schedule directly, from inside Dispatch as user actions are, and carries the answer out
// through a captured flag. Results other than kMoved come back as false.
bool Postpone(Harness& h, int minutes) {
  bool moved = false;
  h.form->Dispatch(
      [&] { moved = h.form->GetSchedule().Postpone(minutes) == PostponeResult::kMoved; });
  return moved;
}

// Postponed at every second of the warning count: the window closes, nothing
// is requested at the old target, and the whole count runs again before the
// new one.
TEST(PostponeTest, FromEachSecondOfTheWarningTheCountStartsAgainAtTheNewTarget) {
  // Stops at 29 ticks, since the thirtieth tick of a count from 30 makes the request and leaves
  // nothing to postpone.
  for (int ticks = 0; ticks < 30; ++ticks) {
    SCOPED_TRACE(testing::Message() << ticks << " ticks into the count");
    Harness h;
    ArmWithWarning(h, /*repeat=*/false);
    // The target is a minute away, so the warning opens well within 120 steps; the bound keeps a
    // warning that fails to open from looping forever.
    for (int tick = 0; tick < 120 && !h.warn->window.Visible(); ++tick) h.timers.Advance(1000);
    ASSERT_TRUE(h.warn->window.Visible());
    h.timers.Advance(1000 * ticks);

    ASSERT_TRUE(Postpone(h, 10));

    EXPECT_FALSE(h.warn->window.Visible());
    EXPECT_FALSE(h.warn->tick_timer->Enabled());
    EXPECT_TRUE(Armed(*h.form));
    // The old target, 10:01:00, is still ahead at all of these ticks, so it is the base: plus 10
    // minutes is 10:11:00, however far the count had got.
    EXPECT_EQ(Ms(h.form->GetSchedule().Target()), At(15, 10, 11, 0));
    EXPECT_EQ(h.form->target_pane.Caption(), "挂起:2026/12/15 10:11:00");
    // rfind from position 0 tests for a prefix. The seconds that follow depend on the tick, so
    // they are left out of the comparison.
    EXPECT_EQ(h.form->countdown_label.Caption().rfind("距离挂起还有0小时10分", 0), 0u)
        << h.form->countdown_label.Caption();

    RunUntil(h, At(15, 10, 10, 29, 0));
    EXPECT_TRUE(h.power.log.empty()) << "nothing at the old target";
    EXPECT_FALSE(h.warn->window.Visible());
    RunUntil(h, At(15, 10, 10, 31, 0));
    EXPECT_TRUE(h.warn->window.Visible()) << "the warning counts again";
    EXPECT_EQ(h.warn->seconds_label.Caption(), WarnLine(29));
    RunUntil(h, At(15, 10, 11, 0, 300));
    EXPECT_EQ(h.power.log, std::vector<std::string>{"suspend"});
  }
}

// Goes through the button, so the minutes come from the stored settings and not from the test.
void PressPostpone(Harness& h) {
  h.form->Dispatch([&h] { h.warn->postpone_button.UserClick(); });
}

// The warning's own button, at every second of the count, by the stored
// Snooze minutes: the same move as above, and the caption says how far.
TEST(PostponeTest, TheWarningsButtonPostponesBySnoozeFromEachSecondOfTheCount) {
  for (int ticks = 0; ticks < 30; ++ticks) {
    SCOPED_TRACE(testing::Message() << ticks << " ticks into the count");
    Harness h;
    ArmWithWarning(h, /*repeat=*/false, "Snooze=7\n");
    ASSERT_EQ(h.warn->postpone_button.Caption(), "推迟7分钟");
    for (int tick = 0; tick < 120 && !h.warn->window.Visible(); ++tick) h.timers.Advance(1000);
    ASSERT_TRUE(h.warn->window.Visible());
    h.timers.Advance(1000 * ticks);

    PressPostpone(h);

    EXPECT_FALSE(h.warn->window.Visible());
    EXPECT_FALSE(h.warn->tick_timer->Enabled());
    EXPECT_FALSE(h.form->GetSchedule().WarningCancelled());
    // 10:01:00 plus the 7 minutes of Snooze. The next two checks show that the action and the
    // warning survive the move.
    EXPECT_EQ(Ms(h.form->GetSchedule().Target()), At(15, 10, 8, 0));
    EXPECT_EQ(h.form->GetSchedule().Status().action, ActionKind::kSuspend);
    EXPECT_TRUE(h.form->GetSchedule().Status().warn);
    RunUntil(h, At(15, 10, 7, 29, 0));
    EXPECT_TRUE(h.power.log.empty()) << "nothing at the old target";
    RunUntil(h, At(15, 10, 7, 31, 0));
    EXPECT_TRUE(h.warn->window.Visible()) << "the warning counts again";
    RunUntil(h, At(15, 10, 8, 0, 300));
    EXPECT_EQ(h.power.log, std::vector<std::string>{"suspend"});
  }
}

// A daily schedule postponed from its warning fires once, at the new
// target, and is armed for the stored time again on the next activation.
TEST(PostponeTest, TheWarningsButtonOnADailyScheduleLeavesTomorrowAsStored) {
  Harness h;
  ArmWithWarning(h, /*repeat=*/true);
  const std::string ini = h.Ini();
  // Fifteen seconds before the target, well inside the count.
  RunUntil(h, At(15, 10, 0, 45, 250));
  ASSERT_TRUE(h.warn->window.Visible());

  PressPostpone(h);

  // No Snooze key is stored here, and the button moves the target by 10 minutes.
  EXPECT_EQ(Ms(h.form->GetSchedule().Target()), At(15, 10, 11, 0));
  EXPECT_EQ(h.Ini(), ini);
  RunUntil(h, At(15, 10, 11, 0, 300));
  EXPECT_EQ(h.power.log, std::vector<std::string>{"suspend"});
  Activate(h);
  // The next day's target is built from the stored 10:01:00, not from the postponed 10:11:00.
  EXPECT_EQ(Ms(h.form->GetSchedule().Target()), At(16, 10, 1, 0));
}

TEST(PostponeTest, KeepsTheStoredDailyTimeAndTheNextDayArmsAsBefore) {
  Harness h;
  ArmWithWarning(h, /*repeat=*/true);
  const std::string ini = h.Ini();
  RunUntil(h, At(15, 10, 0, 40, 250));

  // 600 minutes are 10 hours, so today's 10:01:00 becomes 20:01:00, still on the same day.
  ASSERT_TRUE(Postpone(h, 600));

  EXPECT_EQ(Ms(h.form->GetSchedule().Target()), At(15, 20, 1, 0));
  EXPECT_EQ(h.Ini(), ini) << "postponing today changes nothing stored";
  EXPECT_TRUE(h.form->GetSchedule().Status().repeat_daily);
  RunUntil(h, At(15, 20, 1, 0, 300));
  EXPECT_EQ(h.power.log, std::vector<std::string>{"suspend"});
}

TEST(PostponeTest, MovesNothingWhenIdleOrStopped) {
  Harness h;
  StartShown(h);
  const std::string ini = h.Ini();
  EXPECT_FALSE(Postpone(h, 10));
  EXPECT_TRUE(IdleLook(*h.form));

  ArmWithWarning(h, /*repeat=*/false);
  Click(h, h.form->stop_button);
  EXPECT_FALSE(Postpone(h, 10));
  EXPECT_TRUE(IdleLook(*h.form));
  // An hour passes both the stopped target, 10:01:00, and the 10:11:00 that a postpone would have
  // made of it.
  h.timers.Advance(3'600'000);
  EXPECT_TRUE(h.power.log.empty());
}

// The date texts hold years up to 9999: a target never moves past its last
// moment, and a countdown that would end there is not armed.
TEST(PostponeTest, RefusedPastTheLastDayTheDatesHold) {
  Harness h;
  h.clock.Set(9999, 12, 31, 23, 0, 0);
  h.PutIni("[CB]\nRBFS=1\n[Set]\nRQ=9999/12/31\nSJ=23:50:00\nSD=1\n");
  StartShown(h);
  Click(h, h.form->start_button);
  ASSERT_TRUE(Armed(*h.form));

  // 23:50 plus 9 minutes is 23:59:00 and still fits. One minute more would be midnight of the year
  // 10000, so it is refused and the target stays where it was.
  EXPECT_EQ(h.form->GetSchedule().Postpone(9), PostponeResult::kMoved);
  EXPECT_EQ(h.form->GetSchedule().Postpone(1), PostponeResult::kBeyondLastDay);
  EXPECT_EQ(Ms(h.form->GetSchedule().Target()), Ms(EncodeDateTime(9999, 12, 31, 23, 59, 0)));
  EXPECT_TRUE(Armed(*h.form));
  // The same refusal reaches a caller of the program's commands as a text.
  EXPECT_EQ(h.program->Commands().Postpone(1),
            CommandReply::Refused("the postponed moment would lie after 9999-12-31 23:59:59"));
  EXPECT_EQ(h.form->target_pane.Caption(), "关机:9999/12/31 23:59:00");
}

// With RBFS=0 the target is now plus FZ minutes: 23:58 plus 5 would be 00:03 in the year 10000.
// Start answers with a message and leaves the program idle.
TEST(PostponeTest, CountdownEndingPastTheLastDayIsNotArmed) {
  Harness h;
  h.clock.Set(9999, 12, 31, 23, 58, 0);
  h.PutIni("[CB]\nRBFS=0\n[Set]\nFZ=5\n");
  StartShown(h);

  Click(h, h.form->start_button);

  EXPECT_EQ(h.dialogs.log, std::vector<std::string>{
                               "message: 设置的时间超出了可以表示的范围(9999年12月31日以后)!"});
  EXPECT_TRUE(IdleLook(*h.form));
}

}  // namespace
}  // namespace kestrune
