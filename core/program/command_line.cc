/*
 * Helpers for the program's start: they cut the raw command line into arguments, look for the
 * auto-start one, find the executable's folder and finish the error box's text.
 */
#include "core/program/command_line.h"

namespace kestrune {

std::vector<std::string> SplitCommandLine(const std::string& command_line) {
  std::vector<std::string> arguments;
  std::size_t pos = 0;
  const std::size_t n = command_line.size();
  // The unsigned comparison keeps UTF-8 bytes above 0x7F out of the separators; as signed chars
  // they would be negative and split a name.
  auto is_separator = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (true) {
    while (pos < n && is_separator(command_line[pos])) ++pos;
    if (pos >= n) break;
    std::string argument;
    // Marks an argument that had quotes, so that a bare empty pair can be dropped below. Quotes
    // may also open in mid-argument: x"b c"d gives the one argument xb cd.
    bool quoted_something = false;
    while (pos < n && !is_separator(command_line[pos])) {
      if (command_line[pos] == '"') {
        ++pos;
        quoted_something = true;
        while (pos < n && command_line[pos] != '"') argument += command_line[pos++];
        if (pos < n) ++pos;  // the closing quote
      } else {
        argument += command_line[pos++];
      }
    }
    // An empty pair of quotes between arguments names nothing.
    if (!argument.empty() || !quoted_something) arguments.push_back(argument);
  }
  return arguments;
}

bool HasAutoStartArgument(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (IsAutoStartArgument(argument)) return true;
  }
  return false;
}

std::string AppPathOf(const std::string& executable_path) {
  const std::size_t last = executable_path.find_last_of("\\:/");
  if (last == std::string::npos) return std::string();
  return executable_path.substr(0, last + 1);
}

std::string ErrorBoxText(const std::string& message) {
  // Compared unsigned, a last byte of non-ASCII text sorts after the full stop and gets one added,
  // as letters and digits do; "!" and ")" sort before it and stay as they are.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

}  // namespace kestrune
