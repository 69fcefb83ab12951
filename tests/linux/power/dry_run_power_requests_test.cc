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
      {[&] { power.Request(ActionKind::kShutDown); }, "dry-run: power off\n"},
      {[&] { power.Request(ActionKind::kLogOff); }, "dry-run: log off\n"},
      {[&] { power.Request(ActionKind::kRestart); }, "dry-run: reboot\n"},
      {[&] { power.Request(ActionKind::kForcedShutDown); }, "dry-run: forced power off\n"},
      {[&] { power.Request(ActionKind::kSuspend); }, "dry-run: suspend\n"},
      {[&] { power.Request(ActionKind::kHibernate); }, "dry-run: hibernate\n"},
      // A hand-edited number names no kind.
      {[&] { power.Request(static_cast<ActionKind>(7)); }, ""},
      {[&] { power.DisplayLowPower(); }, "dry-run: display low power\n"},
  };
  for (const auto& [request, line] : cases) {
    out.str("");
    request();
    EXPECT_EQ(out.str(), line);
  }
}

}  // namespace
}  // namespace kestrune
