#include "core/program/program.h"

namespace kestrune {

int RunProgram(ProgramHost& host) {
  host.SetApplicationTitle(kApplicationTitle);
  if (!host.ClaimSingleInstance()) {
    // The running instance is neither told nor brought forward.
    host.ShowMessage(kSecondInstanceMessage);
    return 0;
  }
  host.CreateMainWindow();
  host.CreateWarningWindow();
  host.RunMessageLoop();
  return 0;
}

}  // namespace kestrune
