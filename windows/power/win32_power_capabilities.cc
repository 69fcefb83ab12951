/*
 * Tells which actions the machine can carry out. Of sends a command to its own check, asks the
 * sleep-state source only for suspend and hibernate, and calls everything else available.
 * SystemSleepStates is such a source, reading the machine's capabilities afresh on each call.
 */
#include "windows/power/win32_power_capabilities.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <powrprof.h>

#include "windows/services/late_bound_function.h"

namespace kestrune {

Availability Win32PowerCapabilities::Of(ActionKind kind) {
  if (kind == ActionKind::kRunCommand) {
    // Without a command source, an empty UserCommand is checked instead.
    return CommandAvailability(command_ ? command_() : UserCommand{}, lookup_);
  }
  if (kind != ActionKind::kSuspend && kind != ActionKind::kHibernate)
    return Availability::kAvailable;
  const std::optional<SleepStates> states = source_();
  // No answer is not a refusal: the action stays on offer.
  if (!states) return Availability::kAvailable;
  const bool offered = kind == ActionKind::kSuspend ? states->standby : states->hibernate;
  return offered ? Availability::kAvailable : Availability::kUnavailable;
}

std::optional<SleepStates> SystemSleepStates() {
  // Linked normally, powrprof would load at every start.
  static const LateBoundFunction<decltype(&::GetPwrCapabilities)> get_capabilities(
      L"powrprof.dll", "GetPwrCapabilities");
  const auto function = get_capabilities.get();
  if (function == nullptr) return std::nullopt;
  SYSTEM_POWER_CAPABILITIES capabilities{};
  if (!function(&capabilities)) return std::nullopt;
  return SleepStates{
      capabilities.SystemS1 || capabilities.SystemS2 || capabilities.SystemS3,
      capabilities.SystemS4 && capabilities.HiberFilePresent,
  };
}

}  // namespace kestrune
