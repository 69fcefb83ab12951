#include <gtest/gtest.h>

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
  explicit RecordingListener(Schedule& schedule) : schedule_(schedule) {
    schedule_.AddListener(*this);
  }
  ~RecordingListener() { schedule_.RemoveListener(*this); }

  void ScheduleChanged() override { log.push_back(schedule_.Status().armed ? "armed" : "idle"); }
  void ScheduleTicked(DateTime) override { ++ticks; }

  std::vector<std::string> log;
  int ticks = 0;

 private:
  Schedule& schedule_;
};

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
    RecordingListener listener(h.form->schedule);
    Click(h, h.form->start_button);
    h.timers.Advance(3000);
    h.form->Dispatch([&] { h.form->schedule.Postpone(5); });
    Click(h, h.form->stop_button);
    EXPECT_EQ(listener.log, (Log{"armed", "armed", "idle"}));
    EXPECT_EQ(listener.ticks, 4) << "three timer ticks and the postpone's own";
    h.timers.Advance(10'000);
    EXPECT_EQ(listener.ticks, 4) << "no ticks once stopped";
  }
  {
    SCOPED_TRACE("the warning's count makes the request");
    Harness h;
    ArmAt(h, "10:00:40", true);
    RecordingListener listener(h.form->schedule);
    Click(h, h.form->start_button);
    h.timers.Advance(60'000);
    ASSERT_EQ(h.power.log, std::vector<std::string>{"suspend"});
    EXPECT_EQ(listener.log, (Log{"armed", "idle"}));
  }
  {
    SCOPED_TRACE("cancel in the warning");
    Harness h;
    ArmAt(h, "10:00:40", true);
    RecordingListener listener(h.form->schedule);
    Click(h, h.form->start_button);
    h.timers.Advance(15'000);
    h.form->Dispatch([&] { h.warn->cancel_button.UserClick(); });
    EXPECT_EQ(listener.log, (Log{"armed", "idle"}));
  }
  {
    SCOPED_TRACE("a target passed long ago while the machine slept");
    Harness h;
    ArmAt(h, "10:00:40", false);
    RecordingListener listener(h.form->schedule);
    Click(h, h.form->start_button);
    WakeAt(h, At(15, 11, 0, 0));
    EXPECT_EQ(listener.log, (Log{"armed", "idle"}));
    EXPECT_TRUE(h.power.log.empty());
  }
}

}  // namespace
}  // namespace kestrune
