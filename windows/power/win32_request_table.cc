#include "windows/power/win32_request_table.h"

#include <iterator>

namespace kestrune {
namespace {

using Call = Win32Request::Call;

// Without EWX_POWEROFF a shutdown may leave the power on. EWX_FORCEIFHUNG lets
// an unattended shutdown get past a program that has stopped answering, while
// one that asks to save its work still can; only the forced kind closes
// programs without asking.
constexpr Win32Request kRequests[] = {
    {ActionKind::kShutDown, "Shutdown", Call::kExitWindows,
     EWX_SHUTDOWN | EWX_POWEROFF | EWX_FORCEIFHUNG, "EWX_SHUTDOWN|EWX_POWEROFF|EWX_FORCEIFHUNG",
     false},
    {ActionKind::kLogOff, "Logoff", Call::kExitWindows, EWX_LOGOFF | EWX_FORCEIFHUNG,
     "EWX_LOGOFF|EWX_FORCEIFHUNG", false},
    {ActionKind::kRestart, "Reboot", Call::kExitWindows, EWX_REBOOT | EWX_FORCEIFHUNG,
     "EWX_REBOOT|EWX_FORCEIFHUNG", false},
    {ActionKind::kForcedShutDown, "ForceShutdown", Call::kExitWindows,
     EWX_SHUTDOWN | EWX_POWEROFF | EWX_FORCE, "EWX_SHUTDOWN|EWX_POWEROFF|EWX_FORCE", false},
    {ActionKind::kSuspend, "Suspend", Call::kSetSuspendState, 0, "", false},
    {ActionKind::kHibernate, "Hibernate", Call::kSetSuspendState, 0, "", true},
    {ActionKind::kLock, "Lock", Call::kLockWorkStation, 0, "", false},
    // The user's own program, started with CreateProcessW.
    {ActionKind::kRunCommand, "RunCommand", Call::kRunCommand, 0, "", false},
};

}  // namespace

const Win32Request* Win32RequestFor(ActionKind kind) {
  for (const Win32Request& request : kRequests) {
    if (request.kind == kind) return &request;
  }
  return nullptr;
}

}  // namespace kestrune
