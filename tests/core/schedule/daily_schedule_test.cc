#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/schedule/scenario_steps.h"

namespace kestrune {
namespace {

using namespace scenario;

constexpr std::int64_t kEightHours = 8LL * 3600 * 1000;

// A machine that suspends every evening at 22:00: started at logon with "au",
// date mode, repeat, action 5.
void StartAtLogon(Harness& h, bool warn) {
  h.arguments = {"au"};
  h.PutIni(std::string("[CB]\nAutoRun=1\nRBFS=1\nCBCF=1\nWarn=") + (warn ? "1" : "0") +
           "\n[Set]\nRQ=2026/12/15\nSJ=22:00:00\nFZ=30\nSD=5\n");
  StartShown(h);  // 2026-12-15 10:00:00.250
  Activate(h);
}

TEST(DailyScheduleTest, WarnedEveningSuspendThenCancelAfterWakingThenArmsForTomorrow) {
  Harness h;
  StartAtLogon(h, /*warn=*/true);
  MainForm& f = *h.form;
  WarningForm& w = *h.warn;
  const std::string file_at_start = h.Ini();

  // Armed from the first activation, in the tray.
  ASSERT_TRUE(Armed(f));
  EXPECT_EQ(Ms(f.GetSchedule().Target()), At(15, 22, 0, 0));
  EXPECT_EQ(f.target_pane.Caption(), "挂起:2026/12/15 22:00:00");
  EXPECT_TRUE(h.app.minimized);
  EXPECT_FALSE(f.AutoStarted());

  // The day passes; at 31 whole seconds left there is no warning yet.
  RunUntil(h, At(15, 21, 59, 28, 250));
  EXPECT_EQ(f.tray.HintLines(), (std::vector<std::string>{kTrayTitle, "距离挂起还有0小时0分31秒"}));
  EXPECT_FALSE(w.window.Visible());

  // The next tick hands over with 30.
  RunUntil(h, At(15, 21, 59, 29, 250));
  EXPECT_TRUE(w.window.Visible());
  EXPECT_FALSE(f.window.Visible());
  EXPECT_FALSE(f.GetSchedule().TickTimer().Enabled());
  EXPECT_EQ(w.seconds_label.Caption(), WarnLine(30));
  EXPECT_EQ(w.progress_bar.Position(), 0);

  RunUntil(h, At(15, 21, 59, 58, 250));
  EXPECT_EQ(w.seconds_label.Caption(), WarnLine(1));
  EXPECT_EQ(w.progress_bar.Position(), 29);
  EXPECT_TRUE(h.power.log.empty());

  // The tick after the one that showed 1 suspends the machine.
  RunUntil(h, At(15, 21, 59, 59, 250));
  EXPECT_EQ(h.power.log, std::vector<std::string>{"suspend"});
  EXPECT_TRUE(f.GetSchedule().ActionIssued());

  // Asleep for the night. The main timer was handed over, so on waking no
  // tick of it comes: the warning window is left as the press left it.
  h.timers.Sleep(kEightHours);
  h.timers.Advance(5000);
  EXPECT_EQ(h.power.log.size(), 1u);
  EXPECT_TRUE(w.window.Visible());
  EXPECT_FALSE(w.tick_timer->Enabled());
  EXPECT_EQ(w.seconds_label.Caption(), WarnLine(1));
  EXPECT_EQ(w.progress_bar.Position(), 29);
  EXPECT_TRUE(ArmedLook(f));
  EXPECT_FALSE(f.GetSchedule().TickTimer().Enabled());

  // Cancel brings the main window back idle; its activation arms nothing.
  h.form->Dispatch([&] { w.cancel_button.UserClick(); });
  EXPECT_TRUE(IdleLook(f));
  EXPECT_TRUE(f.window.Visible());
  EXPECT_FALSE(w.window.Visible());
  Activate(h);
  EXPECT_TRUE(IdleLook(f));

  // Start arms for this evening, the day after the first.
  Click(h, f.start_button);
  EXPECT_TRUE(Armed(f));
  EXPECT_EQ(Ms(f.GetSchedule().Target()), At(16, 22, 0, 0));
  EXPECT_EQ(f.settings.date_text, "2026/12/16");
  EXPECT_EQ(f.target_pane.Caption(), "挂起:2026/12/16 22:00:00");
  EXPECT_EQ(h.Ini(), file_at_start) << "the chosen days are never saved";
  EXPECT_TRUE(h.startup.log.empty());
  EXPECT_EQ(h.power.log.size(), 1u);

  // Quitting after the night's suspend asks nothing.
  h.form->OnTrayExit();
  EXPECT_TRUE(h.app.terminated);
  EXPECT_TRUE(h.dialogs.log.empty());
}

TEST(DailyScheduleTest, UnwarnedEveningSuspendThenLateStopOnWakingThenArmsForTomorrow) {
  Harness h;
  StartAtLogon(h, /*warn=*/false);
  MainForm& f = *h.form;
  ASSERT_TRUE(Armed(f));

  RunUntil(h, At(15, 21, 59, 59, 250));
  EXPECT_TRUE(h.power.log.empty());
  EXPECT_EQ(f.countdown_label.Caption(), "距离挂起还有0小时0分0秒");

  // The first tick at or after 22:00 suspends; the machine sleeps inside the
  // request and the ticks of the night arrive as one on waking.
  RunUntil(h, At(15, 22, 0, 0, 250));
  EXPECT_EQ(h.power.log, std::vector<std::string>{"suspend"});
  h.timers.Sleep(kEightHours);
  h.timers.Advance(0);

  EXPECT_EQ(h.power.log.size(), 1u) << "the late stop presses nothing";
  EXPECT_TRUE(IdleLook(f));
  EXPECT_TRUE(h.app.minimized) << "stays in the tray";
  EXPECT_EQ(f.tray.HintLines(), (std::vector<std::string>{kTrayTitle, "距离还有8小时0分0秒"}));
  h.timers.Advance(60'000);
  EXPECT_EQ(h.power.log.size(), 1u);

  // The user brings the window back and starts again: this evening at 22:00.
  h.form->OnTrayShow();
  Click(h, f.start_button);
  EXPECT_EQ(Ms(f.GetSchedule().Target()), At(16, 22, 0, 0));
  EXPECT_TRUE(Armed(f));
}

}  // namespace
}  // namespace kestrune
