#pragma once

#include <string>
#include <vector>

namespace kestrune {

inline constexpr const char* kDryRunArgument = "--dry-run";
inline constexpr const char* kDryRunVariable = "KESTRUNE_DRY_RUN";
inline constexpr const char* kMinimizedArgument = "--minimized";

// "--dry-run" among the arguments, or KESTRUNE_DRY_RUN=1 in the environment
// (`variable` is its value, null when unset).
bool DryRunRequested(const std::vector<std::string>& arguments, const char* variable);

// "--minimized" among the arguments: start in the tray, as a shortcut set to
// run minimised does on Windows. Linux desktops pass no show command of
// their own, so this argument is the only way to ask for it.
bool MinimizedRequested(const std::vector<std::string>& arguments);

// The running executable's full path, symbolic links resolved.
std::string ExecutablePath();

}  // namespace kestrune
