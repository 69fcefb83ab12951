/*
 * Feeds HoldCount series of timed readings and checks after each one whether the condition holds
 * and for how long it has done so without a break.
 */
#include "core/conditions/hold_count.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestrune {
namespace {

using std::chrono::milliseconds;

TEST(HoldCountTest, CountsTheTimeBetweenReadingsThatHoldAndStartsAgainAfterABreak) {
  struct Step {
    bool holds;
    std::int64_t at_ms;
    std::int64_t held_ms;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  // Each step gives the reading, its time and the held time expected after it. The first holding
  // reading counts zero, as nothing is known of the time before it. A step of 5000 ms is still
  // added, while one of 60000, a step backwards or a repeated time restarts the count at zero,
  // although Holds stays true.
  const Case cases[] = {
      {"holding from the first reading", {{true, 0, 0}, {true, 1000, 1000}, {true, 2000, 2000}}},
      {"a blip starts the count again",
       {{true, 0, 0}, {true, 1000, 1000}, {false, 2000, 0}, {true, 3000, 0}, {true, 4000, 1000}}},
      {"not holding at first", {{false, 0, 0}, {true, 1000, 0}, {true, 2500, 1500}}},
      {"a gap as long as a sleep",
       {{true, 0, 0}, {true, 1000, 1000}, {true, 61000, 0}, {true, 62000, 1000}}},
      {"the longest gap still counts", {{true, 0, 0}, {true, 5000, 5000}}},
      {"the clock set back",
       {{true, 10000, 0}, {true, 11000, 1000}, {true, 9000, 0}, {true, 10000, 1000}}},
      {"the same moment twice", {{true, 0, 0}, {true, 1000, 1000}, {true, 1000, 0}}},
  };
  for (const Case& c : cases) {
    HoldCount count;
    for (const Step& step : c.steps) {
      count.Observe(step.holds, milliseconds(step.at_ms));
      EXPECT_EQ(count.Holds(), step.holds) << c.what << " at " << step.at_ms;
      EXPECT_EQ(count.Held(), milliseconds(step.held_ms)) << c.what << " at " << step.at_ms;
    }
  }
}

}  // namespace
}  // namespace kestrune
