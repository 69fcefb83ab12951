#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "core/power/power_requests.h"
#include "core/power/user_command.h"
#include "linux/power/display_power.h"

namespace kestrune {

// Names every request on `out` instead of making it, so the whole program can
// be exercised on a machine that must keep running. Each line names the way
// the real request would take, asked at the time of the request.
class DryRunPowerRequests : public PowerRequests {
 public:
  using LogOffRoute = std::function<std::string()>;
  using ScreenOffRoute = std::function<DisplayRoute()>;

  // `command` gives the command a run-a-command request names.
  DryRunPowerRequests(std::ostream& out, LogOffRoute log_off_route, ScreenOffRoute screen_off_route,
                      UserCommandSource command = {})
      : out_(out),
        log_off_route_(std::move(log_off_route)),
        screen_off_route_(std::move(screen_off_route)),
        command_(std::move(command)) {}
  RequestResult Request(ActionKind kind) override;
  void DisplayLowPower() override;
  ScreenOffAvailability DisplayLowPowerAvailability() override;

 private:
  RequestResult Print(const std::string& what) {
    out_ << "dry-run: " << what << std::endl;
    return RequestResult::kAccepted;
  }
  std::ostream& out_;
  LogOffRoute log_off_route_;
  ScreenOffRoute screen_off_route_;
  UserCommandSource command_;
};

}  // namespace kestrune
