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

// The arguments without Qt's own options ("-platform offscreen", "-style=x",
// "-reverse"), which every Qt program takes and the command line's grammar
// does not know: single-dash ones, with the value of those that take one.
// A value of the program's own options ("--in -5") stays, for the grammar
// to judge.
std::vector<std::string> WithoutQtOptions(const std::vector<std::string>& arguments);

// The running executable's full path, symbolic links resolved.
std::string ExecutablePath();

}  // namespace kestrune
