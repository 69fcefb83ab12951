#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/core/schedule/scenario_steps.h"
#include "tests/windows/services/process_probes.h"
#include "windows/services/win32_condition_sources.h"

namespace kestrune {
namespace {

using namespace scenario;
using testing::ElementsAre;

// A condition plan of the keys given (section Set), shut down, armed with
// the start button, on the program's Windows sources.
void ArmCondition(Harness& h, Win32ConditionSources& sources, const std::string& set_keys) {
  h.use.conditions.emplace(sources.Sources());
  h.PutIni("[CB]\nWarn=0\n[Set]\nCondition=1\nSD=1\n" + set_keys);
  StartShown(h);
  Click(h, h.form->start_button);
}

// A real child process: the plan waits while it runs and makes its request
// when the system says it has ended, without waiting for a tick.
TEST(ConditionPlanWindowsTest, AChildProcessThatEndsIsCarriedOut) {
  Harness h;
  Win32ConditionSources sources;
  ProcessProbe child(ProbeExe());
  ASSERT_TRUE(child.Running());
  ArmCondition(h, sources, "WaitFor=1\nProgram=" + std::to_string(child.Id()) + "\n");
  ASSERT_TRUE(Armed(*h.form));
  h.timers.Advance(2000);
  PumpMessagesUntil([] { return false; }, 300);
  EXPECT_TRUE(h.power.log.empty());
  EXPECT_EQ(h.form->countdown_label.Caption(), "等待进程 " + std::to_string(child.Id()) + " 结束");

  child.End();
  EXPECT_TRUE(PumpMessagesUntil([&] { return !h.power.log.empty(); }, 10000));
  EXPECT_THAT(h.power.log, ElementsAre("shutdown"));
  h.timers.Advance(10000);
  PumpMessagesUntil([] { return false; }, 200);
  EXPECT_THAT(h.power.log, ElementsAre("shutdown")) << "one request";
  EXPECT_TRUE(IdleLook(*h.form)) << "the plan ends after its request";
}

// Two processes of one name: the plan waits for the last of them, named as
// a user types it.
TEST(ConditionPlanWindowsTest, AllProcessesOfANameMustEnd) {
  RenamedProbe renamed;
  ASSERT_TRUE(renamed.Copied());
  Harness h;
  Win32ConditionSources sources;
  ProcessProbe first(renamed.Path());
  ProcessProbe second(renamed.Path());
  ASSERT_TRUE(first.Running());
  ASSERT_TRUE(second.Running());
  ArmCondition(h, sources, "WaitFor=1\nProgram=" + renamed.TypedName() + "\n");
  ASSERT_TRUE(Armed(*h.form));

  first.End();
  // The process list is looked at once a second; the ticks go on meanwhile.
  for (int second_passed = 0; second_passed < 3; ++second_passed) {
    PumpMessagesUntil([] { return false; }, 700);
    h.timers.Advance(1000);
  }
  EXPECT_TRUE(h.power.log.empty()) << "one of the two still runs";
  second.End();
  EXPECT_TRUE(PumpMessagesUntil([&] { return !h.power.log.empty(); }, 10000));
  EXPECT_THAT(h.power.log, ElementsAre("shutdown"));
}

// A program named that does not run is refused at Start, with the box that
// says so, and nothing is armed.
TEST(ConditionPlanWindowsTest, AProgramThatDoesNotRunIsRefused) {
  Harness h;
  Win32ConditionSources sources;
  ArmCondition(h, sources, "WaitFor=1\nProgram=kestrune-never-started\n");
  EXPECT_FALSE(Armed(*h.form));
  ASSERT_EQ(h.dialogs.log.size(), 1u);
  EXPECT_NE(h.dialogs.log[0].find("kestrune-never-started"), std::string::npos) << h.dialogs.log[0];
}

// The input clock of the session, driven by the test: the last input stays
// where the test put it while the tick count follows the harness's clock.
FakeClock* g_clock = nullptr;
ULONGLONG g_ticks_at_start = 0;
long long g_clock_ms_at_start = 0;
DWORD g_last_input = 0;

long long ClockMs() {
  return static_cast<long long>(g_clock->Now() * kMillisecondsPerDay);
}
InputTickApi TestInputTicks() {
  return {
      []() -> std::optional<DWORD> { return g_last_input; },
      [] { return g_ticks_at_start + static_cast<ULONGLONG>(ClockMs() - g_clock_ms_at_start); }};
}

// Away for ten minutes, across the moment the 32-bit input tick wraps (49.7
// days of uptime): input just after the wrap starts the count again, and
// the plan is due ten minutes after it, neither at once nor never.
TEST(ConditionPlanWindowsTest, AwayCountsAcrossTheTickWrap) {
  Harness h;
  g_clock = &h.clock;
  g_clock_ms_at_start = ClockMs();
  // Five minutes before the wrap.
  g_ticks_at_start = 0xFFFFFFFFull - 5 * 60000;
  g_last_input = static_cast<DWORD>(g_ticks_at_start);
  Win32ConditionSources sources(TestInputTicks());
  ArmCondition(h, sources, "WaitFor=2\nAwayMinutes=10\n");
  ASSERT_TRUE(Armed(*h.form));

  h.timers.Advance(3 * 60000);
  EXPECT_EQ(h.form->countdown_label.Caption(), "键盘鼠标无操作已 3/10 分钟");
  h.timers.Advance(4 * 60000);
  // Input at minute 7, two minutes after the wrap.
  g_last_input = static_cast<DWORD>(g_ticks_at_start + 7 * 60000);
  h.timers.Advance(9 * 60000);
  EXPECT_TRUE(h.power.log.empty()) << "nine minutes since the input";
  EXPECT_EQ(h.form->countdown_label.Caption(), "键盘鼠标无操作已 9/10 分钟");
  h.timers.Advance(61000);
  EXPECT_THAT(h.power.log, ElementsAre("shutdown"));
}

}  // namespace
}  // namespace kestrune
