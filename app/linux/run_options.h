#pragma once

#include <string>
#include <vector>

namespace kestrune {

inline constexpr const char* kDryRunArgument = "--dry-run";
inline constexpr const char* kDryRunVariable = "KESTRUNE_DRY_RUN";

// "--dry-run" among the arguments, or KESTRUNE_DRY_RUN=1 in the environment
// (`variable` is its value, null when unset).
bool DryRunRequested(const std::vector<std::string>& arguments, const char* variable);

// The running executable's full path, symbolic links resolved.
std::string ExecutablePath();

}  // namespace kestrune
