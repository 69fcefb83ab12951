/*
 * Checks what a schedule tells the listeners added to it, and when. One listener notes the armed
 * state it reads back during the call, the other writes its name into a log owned by the test. The
 * tests register listeners first and press Start afterwards, so the first arming is heard too.
 * They then lead the schedule back to idle by a stop, a finished count, a cancel and a late wake,
 * or end one listener early.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/core/schedule/scenario_steps.h"

namespace kestrune {
namespace {

using namespace scenario;

// Writes down what the schedule tells, with the armed state read back at that
// moment, the way a command service or the heads-up notice reads it.
class RecordingListener : public ScheduleListener {
 public:
  // schedule_ is declared before schedule_changes_ and so is set first, which the call to
  // AddListener relies on.
  explicit RecordingListener(Schedule& schedule)
      : schedule_(schedule), schedule_changes_(schedule_.AddListener(*this)) {}

  // Reads the state inside the call, so the log also proves that the schedule had already changed
  // when it told.
  void ScheduleChanged() override { log.push_back(schedule_.Status().armed ? "armed" : "idle"); }
  void ScheduleTicked(DateTime) override { ++ticks; }

  std::vector<std::string> log;
  int ticks = 0;

 private:
  Schedule& schedule_;
  Subscription schedule_changes_;
};

// Writes to a log that outlives it, so a call after it went would show there.
class NamedListener : public ScheduleListener {
 public:
  NamedListener(Schedule& schedule, std::vector<std::string>& log, std::string name)
      : log_(log), name_(std::move(name)), schedule_changes_(schedule.AddListener(*this)) {}

  void ScheduleChanged() override { log_.push_back(name_ + " changed"); }
  void ScheduleTicked(DateTime) override { log_.push_back(name_ + " ticked"); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
  // Declared last and so destroyed first: the registration ends while log_ and name_ still exist.
  Subscription schedule_changes_;
};

// Stores the settings and starts the program but does not press Start, which leaves room to add a
// listener before the arming.
void ArmAt(Harness& h, const std::string& time, bool warn) {
  h.PutIni(std::string("[CB]\nRBFS=1\nWarn=") + (warn ? "1" : "0") +
           "\n[Set]\nRQ=2026/12/15\nSJ=" + time + "\nSD=5\n");
  StartShown(h);
}

TEST(ScheduleListenerTest, ToldOfEveryArmingAndEveryWayBackToIdle) {
  using Log = std::vector<std::string>;
  {
    SCOPED_TRACE("start, ticks, postpone, stop");
    Harness h;
    ArmAt(h, "10:05:00", false);
    RecordingListener listener(h.form->GetSchedule());
    Click(h, h.form->start_button);
    h.timers.Advance(3000);
    h.form->Dispatch([&] { h.form->GetSchedule().Postpone(5); });
    Click(h, h.form->stop_button);
    // The second "armed" comes from the postpone, which moves the target without passing through
    // idle.
    EXPECT_EQ(listener.log, (Log{"armed", "armed", "idle"}));
    EXPECT_EQ(listener.ticks, 4) << "three timer ticks and the postpone's own";
    h.timers.Advance(10'000);
    EXPECT_EQ(listener.ticks, 4) << "no ticks once stopped";
  }
  {
    SCOPED_TRACE("the warning's count makes the request");
    Harness h;
    ArmAt(h, "10:00:40", true);
    RecordingListener listener(h.form->GetSchedule());
    Click(h, h.form->start_button);
    h.timers.Advance(60'000);
    ASSERT_EQ(h.power.log, std::vector<std::string>{"suspend"});
    // Handing over to the warning window adds no entry; the schedule counts as armed until the
    // request is made.
    EXPECT_EQ(listener.log, (Log{"armed", "idle"}));
  }
  {
    SCOPED_TRACE("cancel in the warning");
    Harness h;
    ArmAt(h, "10:00:40", true);
    RecordingListener listener(h.form->GetSchedule());
    Click(h, h.form->start_button);
    // Leads to 10:00:15.250, about 25 seconds before the target and so inside the count.
    h.timers.Advance(15'000);
    h.form->Dispatch([&] { h.warn->cancel_button.UserClick(); });
    EXPECT_EQ(listener.log, (Log{"armed", "idle"}));
  }
  {
    SCOPED_TRACE("a target passed long ago while the machine slept");
    Harness h;
    ArmAt(h, "10:00:40", false);
    RecordingListener listener(h.form->GetSchedule());
    Click(h, h.form->start_button);
    // Almost an hour past the target, the wake ends the arming without a request.
    WakeAt(h, At(15, 11, 0, 0));
    EXPECT_EQ(listener.log, (Log{"armed", "idle"}));
    EXPECT_TRUE(h.power.log.empty());
  }
}

TEST(ScheduleListenerTest, AListenerThatWentIsToldNothingMore) {
  Harness h;
  ArmAt(h, "10:05:00", false);
  std::vector<std::string> log;
  // Held by pointer so that it can be destroyed in mid-test. Listeners are told in the order they
  // were added, which the first log shows.
  auto gone = std::make_unique<NamedListener>(h.form->GetSchedule(), log, "gone");
  NamedListener stays(h.form->GetSchedule(), log, "stays");
  Click(h, h.form->start_button);
  EXPECT_EQ(log, (std::vector<std::string>{"gone changed", "stays changed"}));

  log.clear();
  gone.reset();
  h.timers.Advance(2000);
  Click(h, h.form->stop_button);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "stays changed");
  // Covers the ticks as well as the stop: a single line from the destroyed listener would fail
  // here.
  for (const std::string& line : log) EXPECT_EQ(line.rfind("stays ", 0), 0u) << line;
}

}  // namespace
}  // namespace kestrune
