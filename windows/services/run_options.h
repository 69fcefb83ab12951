#pragma once

#include <string>
#include <vector>

namespace kestrune {

inline constexpr const char* kDryRunArgument = "--dry-run";
inline constexpr const char* kDryRunVariable = "KESTRUNE_DRY_RUN";

// How this run was asked to behave, beyond what the core reads.
struct RunOptions {
  // Power and display requests are written to a log instead of being sent.
  bool dry_run = false;
  // Started to carry out an arm: straight to the tray, as after Start.
  bool in_tray = false;
  // The arguments for the core, the program's own options taken out.
  std::vector<std::string> arguments;
};

// `dry_run_variable` is the environment's value, null when unset.
RunOptions ParseRunOptions(const std::vector<std::string>& arguments, const char* dry_run_variable);

}  // namespace kestrune
