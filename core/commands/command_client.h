#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/commands/command.h"
#include "core/commands/command_parser.h"
#include "core/commands/command_target.h"

namespace kestrune {

// The way to the running program of this user and session.
class CommandChannel {
 public:
  virtual ~CommandChannel() = default;
  // Null when no program answers: none runs (or it ended meanwhile).
  virtual std::optional<CommandReply> Send(const Request& request) = 0;
};

// What this process does with its command line.
struct ClientOutcome {
  enum class Then {
    kExit,              // print `out` and `err`, exit with `exit_code`
    kStartProgram,      // no command: start as always
    kStartProgramArmed  // none runs: start, then carry out `arm` on the new program
  };
  Then then = Then::kExit;
  int exit_code = kExitOk;
  std::string out;  // for standard output
  std::string err;  // for standard error
  ArmCommand arm;   // with kStartProgramArmed
};

// Usage errors, help and version are answered here; commands go through
// `channel` (which is asked nothing otherwise). Every printed text ends in
// a line break.
ClientOutcome RunCommandLine(const ParsedCommandLine& parsed, CommandChannel& channel,
                             std::string_view version);

}  // namespace kestrune
