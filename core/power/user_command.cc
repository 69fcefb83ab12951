#include "core/power/user_command.h"

namespace kestrune {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

std::optional<std::vector<std::string>> SplitArguments(std::string_view text) {
  std::vector<std::string> arguments;
  std::string current;
  // A quote makes an argument even when nothing stands between the quotes.
  bool in_argument = false;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      in_argument = true;
      if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
        current += '"';
        ++i;
      } else {
        quoted = !quoted;
      }
    } else if (IsBlank(c) && !quoted) {
      if (in_argument) arguments.push_back(std::move(current));
      current.clear();
      in_argument = false;
    } else {
      current += c;
      in_argument = true;
    }
  }
  if (quoted) return std::nullopt;
  if (in_argument) arguments.push_back(std::move(current));
  return arguments;
}

std::string CommandText(const UserCommand& command) {
  if (command.arguments.empty()) return command.program;
  return command.program + " " + command.arguments;
}

Availability CommandAvailability(const UserCommand& command, const ProgramLookup& lookup) {
  if (command.program.empty() || !SplitArguments(command.arguments)) {
    return Availability::kUnavailable;
  }
  if (!lookup || !lookup(command.program)) return Availability::kUnavailable;
  return Availability::kAvailable;
}

}  // namespace kestrune
