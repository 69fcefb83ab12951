#include "core/power/user_command.h"

namespace kestrune {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// A byte that continues a UTF-8 character rather than starting one.
bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string ShownProgramName(std::string_view program) {
  // Either separator: a Windows path may use both, and a file name on Linux
  // with a backslash in it is rare enough to show shortened.
  const std::size_t folder_end = program.find_last_of("/\\");
  const std::string_view name =
      folder_end == std::string_view::npos ? program : program.substr(folder_end + 1);
  std::size_t characters = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (IsContinuation(name[i])) continue;
    if (characters == kShownProgramLength) return std::string(name.substr(0, i)) + "…";
    ++characters;
  }
  return std::string(name);
}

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
