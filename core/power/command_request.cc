#include "core/power/command_request.h"

namespace kestrune {

CommandRequest::CommandRequest(UserCommandSource source, ProgramLookup lookup,
                               ProgramStarter& starter, OutcomeLog& log)
    : source_(std::move(source)), lookup_(std::move(lookup)), starter_(starter), log_(log) {}

CommandRequest::Outcome CommandRequest::Run() {
  const UserCommand command = source_ ? source_() : UserCommand{};
  if (command.program.empty()) return {false, "no command is set"};
  const std::optional<std::vector<std::string>> arguments = SplitArguments(command.arguments);
  if (!arguments) return {false, "a quote in the command's arguments is not closed"};
  const std::optional<std::string> path = lookup_ ? lookup_(command.program) : std::nullopt;
  if (!path) return {false, command.program + ": not an executable file"};
  // The log says what the settings say, and no more: the program as the user
  // named it and the arguments as written.
  const std::string program = command.program;
  OutcomeLog& log = log_;
  const std::optional<std::string> refused =
      starter_.Start(*path, *arguments, [&log, program](const ProgramEnd& end) {
        log.Write("command ended: " + program + ": " + end.status);
        for (const std::string& line : OutputLines(end.output))
          log.Write("command output: " + line);
      });
  if (refused) return {false, command.program + ": " + *refused};
  log_.Write("command started: " + CommandText(command));
  return {true, ""};
}

std::vector<std::string> OutputLines(const std::string& output) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < output.size() && lines.size() < kProgramOutputLines) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    std::string line = output.substr(start, end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace kestrune
