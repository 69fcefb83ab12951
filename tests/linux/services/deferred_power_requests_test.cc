#include "linux/services/deferred_power_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrune {
namespace {

class LoggingPower : public PowerRequests {
 public:
  explicit LoggingPower(std::vector<std::string>& log) : log_(log) {}
  RequestOutcome Request(ActionKind kind) override {
    log_.push_back("kind " + std::to_string(static_cast<int>(kind)));
    return kind == ActionKind::kHibernate ? RequestOutcome::kRefused : RequestOutcome::kPending;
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

  power.DisplayLowPower();
  EXPECT_EQ(power.Request(ActionKind::kRestart), RequestOutcome::kPending);
  EXPECT_EQ(power.Request(ActionKind::kHibernate), RequestOutcome::kRefused)
      << "the schedule decides on a retry from the back-end's own outcome";
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"display", "kind 3", "kind 6"}));
}

}  // namespace
}  // namespace kestrune
