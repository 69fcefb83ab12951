/*
 * Checks that each request to `DryRunPowerRequests` writes exactly its own line to the given
 * stream, by running a table of calls paired with their expected output.
 */
#include "linux/power/dry_run_power_requests.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace kestrune {
namespace {

TEST(DryRunPowerRequestsTest, NamesEveryRequestOnItsOwnLine) {
  std::ostringstream out;
  DryRunPowerRequests power(out);
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { power.Shutdown(); }, "dry-run: power off\n"},
      {[&] { power.Logoff(); }, "dry-run: log off\n"},
      {[&] { power.Reboot(); }, "dry-run: reboot\n"},
      {[&] { power.ForceShutdown(); }, "dry-run: forced power off\n"},
      {[&] { power.Suspend(); }, "dry-run: suspend\n"},
      {[&] { power.Hibernate(); }, "dry-run: hibernate\n"},
      {[&] { power.DisplayLowPower(); }, "dry-run: display low power\n"},
  };
  for (const auto& [request, line] : cases) {
    // Emptied before each request, so a comparison sees that request's output alone and fails on
    // extra text.
    out.str("");
    request();
    EXPECT_EQ(out.str(), line);
  }
}

}  // namespace
}  // namespace kestrune
