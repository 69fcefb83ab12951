#pragma once

#include <string>
#include <vector>

#include "core/commands/command_parser.h"

namespace kestrune {

// Splits a command line the Windows way the start-up scan relies on: runs of
// characters above the blank, separated by blanks and control characters; a
// double-quoted stretch may hold blanks and loses its quotes; an empty pair of
// quotes between arguments is skipped. The first entry is the program path.
std::vector<std::string> SplitCommandLine(const std::string& command_line);

// True when any argument, its ASCII letters lowered, equals "au".
bool HasAutoStartArgument(const std::vector<std::string>& arguments);

// The executable's directory, up to and including its last separator ("\",
// ":" or "/").
std::string AppPathOf(const std::string& executable_path);

// The text the error box shows: the message, with a full stop added when its
// last character sorts after ".".
std::string ErrorBoxText(const std::string& message);

}  // namespace kestrune
