/*
 * Checks timers made by QtTimerFactory against real time. Each test creates a timer with an
 * interval and a callback, drives it through SetEnabled or StartAfter, and runs the event loop
 * with RunFor, without which no tick would be delivered. The callbacks record ticks in the test's
 * own locals, and the time bounds leave slack for a busy machine.
 */
#include "linux/services/qt_timer_factory.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <stdexcept>
#include <vector>

namespace kestrune {
namespace {

// Runs the event loop for `ms` milliseconds.
void RunFor(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
}

TEST(QtTimerFactoryTest, EnablingARunningTimerKeepsItsRhythm) {
  QtTimerFactory factory;
  QElapsedTimer clock;
  std::vector<qint64> ticks;
  auto timer = factory.CreateTimer(200, [&] { ticks.push_back(clock.elapsed()); });
  EXPECT_FALSE(timer->Enabled());
  clock.start();
  timer->SetEnabled(true);
  RunFor(120);
  timer->SetEnabled(true);  // restarting the interval would move the tick to 320 ms
  // 120 + 180 = 300 ms in all: past the tick due at 200, but short of a second one at 400.
  RunFor(180);
  ASSERT_EQ(ticks.size(), 1u);
  EXPECT_LT(ticks[0], 280);
  EXPECT_TRUE(timer->Enabled());
}

TEST(QtTimerFactoryTest, AStoppedTimerStartsAFreshInterval) {
  QtTimerFactory factory;
  int ticks = 0;
  auto timer = factory.CreateTimer(150, [&] { ++ticks; });
  timer->SetEnabled(true);
  RunFor(100);
  timer->SetEnabled(false);
  EXPECT_FALSE(timer->Enabled());
  RunFor(100);
  EXPECT_EQ(ticks, 0);
  timer->SetEnabled(true);
  // The 100 ms run before the stop must not count: if it did, 100 + 100 would pass the interval of
  // 150.
  RunFor(100);
  EXPECT_EQ(ticks, 0) << "the interval counts from the new start";
  RunFor(120);
  EXPECT_EQ(ticks, 1);
}

TEST(QtTimerFactoryTest, AnAimedTickComesAfterItsDelayThenTheIntervalResumes) {
  QtTimerFactory factory;
  QElapsedTimer clock;
  std::vector<qint64> ticks;
  auto timer = factory.CreateTimer(300, [&] { ticks.push_back(clock.elapsed()); });
  clock.start();
  timer->StartAfter(40);
  EXPECT_TRUE(timer->Enabled()) << "aiming starts a stopped timer";
  // 500 ms has room for the aimed tick near 40 and the next near 340, but not for a third near
  // 640.
  RunFor(500);
  ASSERT_EQ(ticks.size(), 2u);
  EXPECT_GE(ticks[0], 41) << "never before the moment aimed at";
  EXPECT_LT(ticks[0], 200);
  EXPECT_GE(ticks[1] - ticks[0], 280) << "then the interval again";
}

TEST(QtTimerFactoryTest, AnErrorInATickDoesNotStopTheProgram) {
  QtTimerFactory factory;
  int ticks = 0;
  auto timer = factory.CreateTimer(20, [&] {
    ++ticks;
    throw std::runtime_error("tick failed");
  });
  timer->SetEnabled(true);
  RunFor(150);
  // A second tick shows that the first exception neither escaped from processEvents nor stopped
  // the timer.
  EXPECT_GE(ticks, 2);
  EXPECT_TRUE(timer->Enabled());
}

}  // namespace
}  // namespace kestrune
