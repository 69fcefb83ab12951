#pragma once

#include <string>
#include <vector>

#include "core/commands/command_parser.h"

namespace kestrune {

// KESTRUNE_DRY_RUN=1 in the environment asks for a dry run as --dry-run does.
inline constexpr const char* kDryRunVariable = "KESTRUNE_DRY_RUN";

// How this run of the program was asked to behave, beyond what the main
// window reads from its arguments.
struct RunOptions {
  // Power and display requests are written to a log instead of being sent.
  bool dry_run = false;
  // Start in the tray: asked with --minimized, or started to carry out an
  // arm, which belongs in the tray as after the Start button.
  bool in_tray = false;
  // The arguments for the main window, without --dry-run and --minimized.
  std::vector<std::string> arguments;
};

// `arguments`: what followed the program's path (a toolkit's own options
// already taken out); `start`: the start options the command line's grammar
// read from them; `arm`: this start carries out an arm; `dry_run_variable`:
// KESTRUNE_DRY_RUN's value, null when unset.
RunOptions ResolveRunOptions(const std::vector<std::string>& arguments, const StartOptions& start,
                             bool arm, const char* dry_run_variable);

}  // namespace kestrune
