#include "core/power/power_requests.h"
#include "core/schedule/action_table.h"
#include "core/schedule/form_kestrune.h"

namespace kestrune {

void TFormKestrune::BTNAtOnceClick() {
  // Set first and in every case: the end-of-session query that follows a request
  // must pass without asking.
  ActionIssued = true;
  // A hand-edited kind requests nothing.
  if (const ActionEntry* action = FindAction(settings.action)) (power_.*action->request)();
}

void TFormKestrune::BTNCloseScreenClick() {
  power_.DisplayLowPower();
}

}  // namespace kestrune
