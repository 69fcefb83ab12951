#include "core/base/action_table.h"
#include "core/power/power_requests.h"
#include "core/schedule/schedule.h"

namespace kestrune {

void Schedule::ShutDownNow() {
  // Set first and in every case: the end-of-session query that follows a request
  // must pass without asking.
  action_issued_ = true;
  // A hand-edited kind requests nothing.
  if (FindAction(plan_.action)) services_.power.Request(plan_.action);
}

void Schedule::ScreenOff() {
  services_.power.DisplayLowPower();
}

void Schedule::OnWarningElapsed() {
  warning_open_ = false;
  ShutDownNow();
  TellChanged();
}

void Schedule::OnWarningCancelled() {
  warning_open_ = false;
  warning_cancelled_ = true;
  GoIdle();
  TellViews([](ScheduleView& view) { view.ShowWarningCancelled(); });
}

}  // namespace kestrune
