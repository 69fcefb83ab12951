/*
 * Checks that DeferredPowerRequests puts off building its back-end until a request needs it, then
 * keeps that one and passes its results on. The builder functions count their calls, and a logging
 * back-end records what reaches it.
 */
#include "linux/services/deferred_power_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrune {
namespace {

class LoggingPower : public PowerRequests {
 public:
  // Keeps a reference, so the log has to outlive the back-end; the test declares it first.
  explicit LoggingPower(std::vector<std::string>& log) : log_(log) {}
  RequestResult Request(ActionKind kind) override {
    log_.push_back("kind " + std::to_string(static_cast<int>(kind)));
    // Two different results, so that a wrapper returning a fixed one would be noticed.
    return kind == ActionKind::kHibernate ? RequestResult::kRefused : RequestResult::kPending;
  }
  void DisplayLowPower() override { log_.push_back("display"); }

 private:
  std::vector<std::string>& log_;
};

TEST(DeferredPowerRequestsTest, BuildsTheBackEndOnceAtTheFirstRequest) {
  std::vector<std::string> log;
  int builds = 0;
  DeferredPowerRequests power([&] {
    ++builds;
    return std::make_unique<LoggingPower>(log);
  });
  EXPECT_EQ(builds, 0) << "nothing connects before a request";
  EXPECT_FALSE(power.Built());

  // The first call of any kind triggers the build, and it must still reach the new back-end.
  power.DisplayLowPower();
  EXPECT_EQ(power.Request(ActionKind::kRestart), RequestResult::kPending);
  EXPECT_EQ(power.Request(ActionKind::kHibernate), RequestResult::kRefused)
      << "the schedule decides on a retry from the back-end's own outcome";
  EXPECT_EQ(builds, 1);
  // The numbers are the enum values of kRestart and kHibernate.
  EXPECT_EQ(log, (std::vector<std::string>{"display", "kind 3", "kind 6"}));
}

TEST(DeferredPowerRequestsTest, TheScreenOffQuestionBuildsNothing) {
  int builds = 0;
  DeferredPowerRequests always([&] {
    ++builds;
    return std::unique_ptr<PowerRequests>();
  });
  // Without a function to ask, the answer is that it is available.
  EXPECT_TRUE(always.DisplayLowPowerAvailability().available);
  DeferredPowerRequests asked([&] { return std::unique_ptr<PowerRequests>(); },
                              [] {
                                return ScreenOffAvailability{false, "no way"};
                              });
  EXPECT_EQ(asked.DisplayLowPowerAvailability().reason, "no way");
  EXPECT_EQ(builds, 0);
  EXPECT_FALSE(asked.Built());
}

}  // namespace
}  // namespace kestrune
