#include "linux/power/dry_run_power_requests.h"

namespace kestrune {

RequestOutcome DryRunPowerRequests::Request(ActionKind kind) {
  // No default: a kind without its line draws -Wswitch.
  switch (kind) {
    case ActionKind::kShutDown:
      return Print("power off");
    case ActionKind::kLogOff:
      return Print("log off");
    case ActionKind::kRestart:
      return Print("reboot");
    case ActionKind::kForcedShutDown:
      return Print("forced power off");
    case ActionKind::kSuspend:
      return Print("suspend");
    case ActionKind::kHibernate:
      return Print("hibernate");
  }
  return RequestOutcome::kRefused;
}

}  // namespace kestrune
