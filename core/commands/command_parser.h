#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/commands/command.h"

namespace kestrune {

// Marks a start from the logon list, in any letter case and position.
inline constexpr const char* kAutoStartArgument = "au";
// True when `argument`, its ASCII letters A to Z lowered, is "au"; other
// bytes compare as they are.
bool IsAutoStartArgument(std::string_view argument);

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
// error: an unknown word that begins with "--", or a bad or missing value of
// a known option. Every other word is ignored, as the program always did, so
// an old shortcut or logon entry with an extra word still starts it. The
// start options combine with every command.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace kestrune
