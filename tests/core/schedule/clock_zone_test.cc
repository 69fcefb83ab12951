#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/commands/status_text.h"
#include "core/program/program_commands.h"
#include "tests/core/schedule/scenario_steps.h"
#include "tests/support/fake_zone.h"

// The whole program on a clock that follows a time zone: the harness's clock
// counts UTC, the program reads the zone's wall clock, and commands arm it as
// the command line does.
namespace kestrune {
namespace {

using namespace scenario;

struct ZonedProgram {
  ZonedProgram(ChangesZone start_zone, int year, int month, int day, int hour, int minute,
               int second)
      : zone(std::move(start_zone)), clock(h.clock, zone) {
    h.clock.Set(year, month, day, hour, minute, second);  // UTC
    // As the programs' timers: a millisecond late, never on a second's edge.
    h.timers.aimed_lateness_ms = 1;
    h.use.clock = &clock;
    h.PutIni("[CB]\nRBFS=1\n[Set]\nSD=1\n");
    h.Start();
  }

  CommandReply Arm(ArmOrder order) { return h.program->Commands().Arm(order); }
  std::int64_t Utc() const { return h.clock.ms(); }

  Harness h;
  ChangesZone zone;
  ZonedClock clock;
};

ArmOrder InMinutes(int minutes, bool warn) {
  ArmOrder order;
  order.minutes = minutes;
  order.warn = warn;
  return order;
}

ArmOrder AtMoment(DateTime moment, bool repeat = false) {
  ArmOrder order;
  order.moment = moment;
  order.repeat = repeat;
  order.warn = false;
  return order;
}

struct CountdownAcrossCase {
  const char* name;
  ChangesZone (*zone)();
  int month, day, hour, minute;  // UTC, the minute before the zone's change
};

class CountdownAcrossChangeTest
    : public testing::TestWithParam<std::tuple<CountdownAcrossCase, bool>> {};

// "In one minute" is elapsed time: the request comes 60 s after arming, with
// or without the warning, whichever way the wall clock jumps meanwhile. (The
// warning's count, opened with its whole seconds, ends up to a second early.)
TEST_P(CountdownAcrossChangeTest, RequestsSixtySecondsAfterArming) {
  const auto& [c, warn] = GetParam();
  // Ten seconds before the change, so the warning opens after it.
  ZonedProgram p(c.zone(), 2027, c.month, c.day, c.hour, c.minute, 50);
  ASSERT_EQ(p.Arm(InMinutes(1, warn)).exit_code, kExitOk);
  const std::int64_t armed_at = p.Utc();

  RunUntil(p.h, armed_at + 58'900);
  EXPECT_TRUE(p.h.power.log.empty());
  EXPECT_EQ(p.h.warn->window.Visible(), warn);
  EXPECT_TRUE(p.h.form->GetSchedule().Status().armed);
  RunUntil(p.h, armed_at + (warn ? 59'990 : 60'010));
  EXPECT_EQ(p.h.power.log, std::vector<std::string>{"shutdown"});
  // Without the warning, each tick of the firing window requests again, as
  // on any day; nothing comes after it.
  RunUntil(p.h, armed_at + 65'500);
  const std::size_t requests = p.h.power.log.size();
  RunUntil(p.h, armed_at + 3 * 3'600'000);
  EXPECT_EQ(p.h.power.log.size(), requests);
  EXPECT_FALSE(p.h.form->GetSchedule().Status().armed);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CountdownAcrossChangeTest,
    testing::Combine(
        testing::Values(CountdownAcrossCase{"BerlinSpring", BerlinZone, 3, 28, 0, 59},
                        CountdownAcrossCase{"BerlinAutumn", BerlinZone, 10, 31, 0, 59},
                        CountdownAcrossCase{"NewYorkSpring", NewYorkZone, 3, 14, 6, 59},
                        CountdownAcrossCase{"NewYorkAutumn", NewYorkZone, 11, 7, 5, 59},
                        CountdownAcrossCase{"LordHoweAutumn", LordHoweZone, 4, 3, 14, 59},
                        CountdownAcrossCase{"LordHoweSpring", LordHoweZone, 10, 2, 15, 29}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<CountdownAcrossCase, bool>>& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "_Warn" : "_NoWarn");
    });

TEST(ClockZoneTest, CountdownShowsTheMovedMomentAndItsSecondsLeft) {
  ZonedProgram p(BerlinZone(), 2027, 3, 28, 0, 59, 30);  // 01:59:30 local
  ASSERT_EQ(p.Arm(InMinutes(1, false)).exit_code, kExitOk);
  EXPECT_EQ(p.h.form->target_pane.Caption(), "关机:2027/3/28 2:00:30");

  RunUntil(p.h, p.Utc() + 40'500);  // 03:00:10.5 local

  const ScheduleStatus s = p.h.form->GetSchedule().Status();
  EXPECT_EQ(Ms(*s.target), Ms(EncodeDateTime(2027, 3, 28, 3, 0, 30)));
  EXPECT_EQ(s.seconds_left, 19);
  EXPECT_EQ(p.h.form->target_pane.Caption(), "关机:2027/3/28 3:00:30");
  EXPECT_EQ(p.h.form->countdown_label.Caption(), "距离关机还有0小时0分19秒");
}

// The status gives a countdown's target with the offset it is counted in:
// before a change of summer time that is the offset of the moment it was
// armed, so the reply names the instant the request comes at, never a wall
// time the day skips or one an hour off.
TEST(ClockZoneTest, StatusNamesTheInstantOfACountdownAcrossTheChange) {
  struct Case {
    int month, day;
    const char* before;
    const char* after;
  };
  for (const Case& c : {Case{3, 28, "2027-03-28T02:00:43+01:00", "2027-03-28T03:00:43+02:00"},
                        Case{10, 31, "2027-10-31T03:00:43+02:00", "2027-10-31T02:00:43+01:00"}}) {
    SCOPED_TRACE(c.before);
    ZonedProgram p(BerlinZone(), 2027, c.month, c.day, 0, 59, 43);
    ASSERT_EQ(p.Arm(InMinutes(1, false)).exit_code, kExitOk);
    StatusRecord record = p.h.program->Commands().Status();
    EXPECT_EQ(IsoLocalTime(record.target, record.utc_offset_minutes), c.before);
    RunUntil(p.h, p.Utc() + 30'500);
    record = p.h.program->Commands().Status();
    EXPECT_EQ(IsoLocalTime(record.target, record.utc_offset_minutes), c.after);
  }
}

TEST(ClockZoneTest, MomentInTheSpringGapIsRefused) {
  ZonedProgram p(BerlinZone(), 2027, 3, 28, 0, 30, 0);  // 01:30 local

  const CommandReply reply = p.Arm(AtMoment(EncodeDateTime(2027, 3, 28, 2, 30, 0)));

  EXPECT_EQ(reply, CommandReply::Refused("设置的时间在当天因夏令时调整而不存在!"));
  EXPECT_FALSE(p.h.form->GetSchedule().Status().armed);
  EXPECT_TRUE(IdleLook(*p.h.form));
}

TEST(ClockZoneTest, DailyMomentInTheSpringGapIsCarriedOutAtTheJump) {
  ZonedProgram p(BerlinZone(), 2027, 3, 27, 21, 0, 0);  // 22:00 local

  ASSERT_EQ(p.Arm(AtMoment(EncodeDateTime(2027, 3, 27, 2, 30, 0), /*repeat=*/true)).exit_code,
            kExitOk);
  EXPECT_EQ(p.h.form->target_pane.Caption(), "关机:2027/3/28 3:00:00");

  RunUntil(p.h, Ms(EncodeDateTime(2027, 3, 28, 0, 59, 59)));  // UTC, a second before the jump
  EXPECT_TRUE(p.h.power.log.empty());
  RunUntil(p.h, Ms(EncodeDateTime(2027, 3, 28, 1, 0, 1)));
  EXPECT_EQ(p.h.power.log, std::vector<std::string>{"shutdown"});
}

// The hour the clock is set back repeats 02:30: it fires at the first.
TEST(ClockZoneTest, MomentInTheAutumnOverlapFiresOnceAtItsFirstOccurrence) {
  ZonedProgram p(BerlinZone(), 2027, 10, 30, 23, 50, 0);  // 01:50 summer time

  ASSERT_EQ(p.Arm(AtMoment(EncodeDateTime(2027, 10, 31, 2, 30, 0))).exit_code, kExitOk);

  RunUntil(p.h, Ms(EncodeDateTime(2027, 10, 31, 0, 29, 59)));
  EXPECT_TRUE(p.h.power.log.empty());
  RunUntil(p.h, Ms(EncodeDateTime(2027, 10, 31, 0, 30, 1)));
  EXPECT_EQ(p.h.power.log, std::vector<std::string>{"shutdown"});
  RunUntil(p.h, Ms(EncodeDateTime(2027, 10, 31, 2, 0, 0)));  // past the second 02:30
  EXPECT_GE(p.h.power.log.size(), 1u);
  EXPECT_LE(p.h.power.log.size(), 5u) << "only the first occurrence's firing window";
  EXPECT_FALSE(p.h.form->GetSchedule().Status().armed);
}

// The system's zone is changed while a countdown runs: it still comes two
// minutes after arming and says so throughout.
class CountdownZoneChangeTest : public testing::TestWithParam<ChangesZone (*)()> {};

ChangesZone Tokyo() {
  return ChangesZone(540);
}
ChangesZone NewYorkWinter() {
  return ChangesZone(-300);
}

TEST_P(CountdownZoneChangeTest, KeepsItsElapsedTime) {
  ZonedProgram p(ChangesZone(0), 2027, 1, 6, 12, 0, 0);
  ASSERT_EQ(p.Arm(InMinutes(2, false)).exit_code, kExitOk);
  const std::int64_t armed_at = p.Utc();
  RunUntil(p.h, armed_at + 30'500);

  const ChangesZone other = GetParam()();
  p.clock.SetZone(other);
  RunUntil(p.h, armed_at + 31'500);

  EXPECT_TRUE(p.h.form->GetSchedule().Status().armed);
  EXPECT_EQ(p.h.form->GetSchedule().Status().seconds_left, 88);
  EXPECT_EQ(p.h.form->countdown_label.Caption(), "距离关机还有0小时1分28秒");
  RunUntil(p.h, armed_at + 119'990);
  EXPECT_TRUE(p.h.power.log.empty());
  RunUntil(p.h, armed_at + 120'010);
  EXPECT_EQ(p.h.power.log, std::vector<std::string>{"shutdown"});
}

INSTANTIATE_TEST_SUITE_P(Zones, CountdownZoneChangeTest, testing::Values(Tokyo, NewYorkWinter));

// A daily moment is looked for again on the new zone's clock; a one-off
// moment stays the wall-clock reading it was.
TEST(ClockZoneTest, ZoneChangeFindsADailyMomentOnTheNewClock) {
  ZonedProgram p(ChangesZone(0), 2027, 1, 6, 22, 0, 0);
  ASSERT_EQ(p.Arm(AtMoment(EncodeDateTime(2027, 1, 6, 23, 0, 0), /*repeat=*/true)).exit_code,
            kExitOk);
  RunUntil(p.h, p.Utc() + 10'500);

  const ChangesZone tokyo = Tokyo();
  p.clock.SetZone(tokyo);  // the wall clock now reads 2027-01-07 07:00:11
  RunUntil(p.h, p.Utc() + 1'000);

  EXPECT_TRUE(p.h.form->GetSchedule().Status().armed);
  EXPECT_EQ(Ms(*p.h.form->GetSchedule().Status().target), Ms(EncodeDateTime(2027, 1, 7, 23, 0, 0)));
  EXPECT_TRUE(p.h.power.log.empty());
}

TEST(ClockZoneTest, ZoneChangeKeepsAOneOffMomentOnTheWallClock) {
  ZonedProgram p(ChangesZone(0), 2027, 1, 6, 22, 0, 0);
  ASSERT_EQ(p.Arm(AtMoment(EncodeDateTime(2027, 1, 6, 23, 0, 0))).exit_code, kExitOk);
  const std::int64_t armed_at = p.Utc();

  const ChangesZone new_york = NewYorkWinter();
  p.clock.SetZone(new_york);  // 17:00 on the wall clock
  RunUntil(p.h, armed_at + 1'000);

  EXPECT_EQ(Ms(*p.h.form->GetSchedule().Status().target), Ms(EncodeDateTime(2027, 1, 6, 23, 0, 0)));
  RunUntil(p.h, armed_at + 6 * 3'600'000 - 10);
  EXPECT_TRUE(p.h.power.log.empty());
  RunUntil(p.h, armed_at + 6 * 3'600'000 + 10);
  EXPECT_EQ(p.h.power.log, std::vector<std::string>{"shutdown"});
}

}  // namespace
}  // namespace kestrune
