/*
 * Prints a line for each power or screen request in place of carrying it out. Request maps the
 * action to its text, and the screen-off methods ask the same route callback, so the printed line
 * and the reported availability rest on the same source.
 */
#include "linux/power/dry_run_power_requests.h"

namespace kestrune {

RequestResult DryRunPowerRequests::Request(ActionKind kind) {
  // No default: a kind without its line draws -Wswitch.
  switch (kind) {
    case ActionKind::kShutDown:
      return Print("power off");
    case ActionKind::kLogOff:
      return Print("log off (" + log_off_route_() + ")");
    case ActionKind::kRestart:
      return Print("reboot");
    case ActionKind::kForcedShutDown:
      return Print("forced power off");
    case ActionKind::kSuspend:
      return Print("suspend");
    case ActionKind::kHibernate:
      return Print("hibernate");
    case ActionKind::kLock:
      return Print("lock (logind LockSession)");
    case ActionKind::kRunCommand:
      // Without a command source a default UserCommand stands in, as calling an empty
      // std::function would throw.
      return Print("run " + CommandText(command_ ? command_() : UserCommand{}));
  }
  return RequestResult::kRefused;
}

void DryRunPowerRequests::DisplayLowPower() {
  const DisplayRoute route = screen_off_route_();
  if (route.Available()) {
    Print("screen off (" + route.name + ")");
  } else {
    Print("screen off not available (" + route.missing + ")");
  }
}

ScreenOffAvailability DryRunPowerRequests::DisplayLowPowerAvailability() {
  const DisplayRoute route = screen_off_route_();
  return {route.Available(), route.missing};
}

}  // namespace kestrune
