#include "core/power/power_requests.h"
#include "core/schedule/form_kestrune.h"

namespace kestrune {

void TFormKestrune::BTNAtOnceClick() {
  // Set first and in every case: the end-of-session query that follows a request
  // must pass without asking.
  ActionIssued = true;
  switch (Action) {
    case 1: power_.Shutdown(); break;
    case 2: power_.Logoff(); break;
    case 3: power_.Reboot(); break;
    case 4: power_.ForceShutdown(); break;
    case 5: power_.Suspend(); break;
    case 6: power_.Hibernate(); break;
    default: break;  // a hand-edited kind requests nothing
  }
}

void TFormKestrune::BTNCloseScreenClick() { power_.DisplayLowPower(); }

}  // namespace kestrune
