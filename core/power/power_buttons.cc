#include "core/power/power_requests.h"
#include "core/schedule/action_table.h"
#include "core/schedule/main_form.h"

namespace kestrune {

void MainForm::OnShutDownNow() {
  // Set first and in every case: the end-of-session query that follows a request
  // must pass without asking.
  action_issued = true;
  // A hand-edited kind requests nothing.
  if (const ActionEntry* action = FindAction(settings.action)) (power_.*action->request)();
}

void MainForm::OnScreenOff() {
  power_.DisplayLowPower();
}

}  // namespace kestrune
