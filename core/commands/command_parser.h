#pragma once

#include <string>
#include <vector>

#include "core/commands/command.h"

namespace kestrune {

// How to start the program when this run starts one.
struct StartOptions {
  bool auto_start = false;  // "au" in any case: the start from the logon list
  bool dry_run = false;     // "--dry-run"
  bool minimized = false;   // "--minimized"
  friend bool operator==(const StartOptions&, const StartOptions&) = default;
};

struct ParsedCommandLine {
  Command command;
  StartOptions start;
};

// Reads the arguments after the program's name. Options may come in any
// order and also as "--option=value"; the first fault found is the usage
// error. The start options combine with every command.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace kestrune
