#include "core/base/second_ticker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/support/fake_clock.h"
#include "tests/support/fake_timers.h"

namespace kestrune {
namespace {

DateTime AtMs(std::int64_t ms) {
  return static_cast<double>(ms) / kMillisecondsPerDay;
}

// 2026-12-15 10:00:00.000 as milliseconds of the fake clock.
std::int64_t TenOClock() {
  return FakeClock(2026, 12, 15, 10).ms();
}

TEST(SecondTickerTest, TheNextSecondOfTheAnchorIsOneToAThousandMillisecondsAway) {
  struct Case {
    std::int64_t now_ms;
    std::int64_t anchor_ms;
    int expected;
  } cases[] = {
      {250, 0, 750},          // a whole second of the clock
      {1000, 0, 1000},        // on the second: the next one, not this one
      {999, 0, 1},            //
      {250, 60'250, 1000},    // a countdown's target carries the press's milliseconds
      {300, 60'250, 950},     //
      {61'400, 60'250, 850},  // past the target the seconds go on
      {5'000, -1'700, 300},   // an anchor before the clock's origin
      {-1'700, 0, 700},       //
  };
  for (const Case& c : cases) {
    const std::int64_t base = TenOClock();
    EXPECT_EQ(SecondTicker::MsToNextSecond(AtMs(base + c.now_ms), AtMs(base + c.anchor_ms)),
              c.expected)
        << "now " << c.now_ms << ", anchor " << c.anchor_ms;
  }
}

// Records the clock's milliseconds within the second at every tick.
struct TickLog {
  FakeClock clock{2026, 12, 15, 10, 0, 0, 250};
  FakeTimerFactory timers{clock};
  std::vector<std::int64_t> phases;
  std::int64_t work_ms = 0;  // how long each tick keeps the thread
  SecondTicker ticker{clock, timers, [this] {
                        phases.push_back(clock.ms() % 1000);
                        timers.Sleep(work_ms);
                      }};
};

TEST(SecondTickerTest, TicksStayOnTheSecondThoughEachTickTakesTime) {
  TickLog log;
  log.work_ms = 180;
  log.ticker.Start();
  log.timers.Advance(749);
  EXPECT_TRUE(log.phases.empty()) << "the first tick waits for the next whole second";
  log.timers.Advance(10'000);
  // A plain 1 s timer would fall 180 ms later at every tick.
  EXPECT_EQ(log.phases, std::vector<std::int64_t>(10, 0));
}

TEST(SecondTickerTest, AfterABlockedThreadOneTickComesThenTheSecondsAgain) {
  TickLog log;
  log.ticker.Start();
  log.timers.Advance(750);
  log.timers.Sleep(2'400);  // the thread was busy past two seconds
  log.timers.Advance(0);
  log.timers.Advance(1'000);
  EXPECT_EQ(log.phases, (std::vector<std::int64_t>{0, 400, 0}));
}

TEST(SecondTickerTest, AClockSetBackTicksAgainOnItsNewSecond) {
  TickLog log;
  log.ticker.Start();
  log.timers.Advance(750);
  log.clock.AdvanceMs(-300);  // the timer now runs 300 ms ahead of the clock
  log.timers.Advance(1'300);
  EXPECT_EQ(log.phases, (std::vector<std::int64_t>{0, 700, 0}))
      << "the early tick is followed by one on the second it missed";
}

TEST(SecondTickerTest, FollowsTheAnchorGivenAndStaysStoppedWhenATickStopsIt) {
  FakeClock clock(2026, 12, 15, 10, 0, 0, 250);
  FakeTimerFactory timers(clock);
  std::vector<std::int64_t> ticks;
  SecondTicker* self = nullptr;
  SecondTicker ticker(clock, timers, [&] {
    ticks.push_back(clock.ms() - TenOClock());
    if (ticks.size() == 3) self->Stop();
  });
  self = &ticker;

  ticker.Start(AtMs(TenOClock() + 60'600));
  EXPECT_TRUE(ticker.Running());
  timers.Advance(1'000);
  ticker.Start(AtMs(TenOClock() + 60'600));  // the same anchor: the rhythm goes on
  ticker.Start(AtMs(TenOClock() + 90'100));  // a new one: its seconds from now on
  timers.Advance(5'000);

  EXPECT_EQ(ticks, (std::vector<std::int64_t>{600, 2'100, 3'100}));
  EXPECT_FALSE(ticker.Running());
  EXPECT_FALSE(ticker.PlatformTimer().Enabled());
}

}  // namespace
}  // namespace kestrune
