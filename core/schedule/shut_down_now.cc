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

void Schedule::RequestForArming() {
  constexpr int kTriesAfterRefusal = 1;
  if (arming_request_taken_ || arming_refusals_ > kTriesAfterRefusal) return;
  action_issued_ = true;
  const RequestResult outcome =
      FindAction(plan_.action) ? services_.power.Request(plan_.action) : RequestResult::kRefused;
  switch (outcome) {
    case RequestResult::kRefused:
      ++arming_refusals_;
      return;
    case RequestResult::kRefusedForGood:
      // A second try would only tell the user the same failure twice.
      arming_refusals_ = kTriesAfterRefusal + 1;
      return;
    case RequestResult::kAccepted:
    case RequestResult::kPending:
      // Pending counts as taken: an asynchronous refusal is logged by the
      // back-end, and a second request already on its way could end the
      // session twice.
      arming_request_taken_ = true;
      return;
  }
}

void Schedule::ResetArmingRequest() {
  arming_request_taken_ = false;
  arming_refusals_ = 0;
}

void Schedule::ScreenOff() {
  services_.power.DisplayLowPower();
}

void Schedule::OnWarningElapsed() {
  warning_open_ = false;
  RequestForArming();
  TellChanged();
}

void Schedule::OnWarningCancelled() {
  warning_open_ = false;
  warning_cancelled_ = true;
  GoIdle();
  TellViews([](ScheduleView& view) { view.ShowWarningCancelled(); });
}

}  // namespace kestrune
