/*
 * Runs the factory's timers on the real clock while Pump dispatches the thread's messages, and
 * checks when their callbacks fire. A timer is created stopped; SetEnabled starts and stops it,
 * and StartAfter gives the next tick its own delay before the interval returns. The limits are
 * loose to absorb ordinary scheduling delays.
 */
#include "windows/services/win32_timer_factory.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestrune {
namespace {

// Runs the thread's message loop for about `ms` milliseconds.
void Pump(DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  // The clock is read once per pass, and the same value serves the test and the timeout; a later
  // reading could pass end, and the unsigned subtraction would wrap.
  for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
}

TEST(Win32TimerFactoryTest, TicksOnlyWhileEnabled) {
  Win32TimerFactory factory;
  int ticks = 0;
  auto timer = factory.CreateTimer(50, [&] { ++ticks; });
  EXPECT_FALSE(timer->Enabled());
  Pump(200);
  EXPECT_EQ(ticks, 0);
  timer->SetEnabled(true);
  Pump(400);
  // Up to eight 50 ms intervals fit into 400 ms; asking for three leaves room for a slow machine.
  EXPECT_GE(ticks, 3);
  timer->SetEnabled(false);
  const int stopped_at = ticks;
  Pump(200);
  EXPECT_EQ(ticks, stopped_at);
}

TEST(Win32TimerFactoryTest, EnablingARunningTimerKeepsItsRhythm) {
  Win32TimerFactory factory;
  std::vector<ULONGLONG> ticks;
  auto timer = factory.CreateTimer(400, [&] { ticks.push_back(GetTickCount64()); });
  const ULONGLONG start = GetTickCount64();
  timer->SetEnabled(true);
  Pump(250);
  timer->SetEnabled(true);  // must not start the interval afresh
  Pump(300);
  ASSERT_EQ(ticks.size(), 1u);
  // A restarted interval would have ticked near 650 ms, after the pumping ended.
  EXPECT_LT(ticks[0] - start, 550u);
}

TEST(Win32TimerFactoryTest, AnAimedTickComesAfterItsDelayThenTheIntervalResumes) {
  Win32TimerFactory factory;
  std::vector<ULONGLONG> ticks;
  auto timer = factory.CreateTimer(400, [&] { ticks.push_back(GetTickCount64()); });
  const ULONGLONG start = GetTickCount64();
  timer->StartAfter(50);
  EXPECT_TRUE(timer->Enabled()) << "aiming starts a stopped timer";
  Pump(700);
  // Ticks are due near 50 and 450 ms; a third would come near 850 ms, after the pumping ends.
  ASSERT_EQ(ticks.size(), 2u);
  EXPECT_LT(ticks[0] - start, 250u);
  EXPECT_GE(ticks[1] - ticks[0], 350u) << "then the interval again";
}

TEST(Win32TimerFactoryTest, ADestroyedTimerNeverTicks) {
  Win32TimerFactory factory;
  int ticks = 0;
  auto timer = factory.CreateTimer(30, [&] { ++ticks; });
  timer->SetEnabled(true);
  timer.reset();
  Pump(150);
  EXPECT_EQ(ticks, 0);
}

}  // namespace
}  // namespace kestrune
