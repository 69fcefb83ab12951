/*
 * Checks that the power back end is built by the first request rather than by the constructor, and
 * that later requests reach the same one.
 */
#include "linux/services/deferred_power_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrune {
namespace {

// Writes a distinct word for each request, so a call forwarded to the wrong method shows in the
// log.
class LoggingPower : public PowerRequests {
 public:
  explicit LoggingPower(std::vector<std::string>& log) : log_(log) {}
  void Shutdown() override { log_.push_back("shutdown"); }
  void Logoff() override { log_.push_back("logoff"); }
  void Reboot() override { log_.push_back("reboot"); }
  void ForceShutdown() override { log_.push_back("force"); }
  void Suspend() override { log_.push_back("suspend"); }
  void Hibernate() override { log_.push_back("hibernate"); }
  void DisplayLowPower() override { log_.push_back("display"); }

 private:
  // Refers to the test's vector, which must be declared before the power object so that it
  // outlives it.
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
  power.Shutdown();
  power.Logoff();
  power.Reboot();
  power.ForceShutdown();
  power.Suspend();
  power.Hibernate();
  EXPECT_EQ(builds, 1);
  // The first entry shows that the request which triggers the build is itself carried out, not
  // lost.
  EXPECT_EQ(log, (std::vector<std::string>{"display", "shutdown", "logoff", "reboot", "force",
                                           "suspend", "hibernate"}));
}

}  // namespace
}  // namespace kestrune
