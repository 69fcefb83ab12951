#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/outcome_log.h"
#include "core/power/user_command.h"

namespace kestrune {

// What became of a program once it ended.
struct ProgramEnd {
  // "exit status 0", "killed by signal 15": in the log's words.
  std::string status;
  // The start of what it wrote to its standard output and error, at most
  // kProgramOutputKept bytes.
  std::string output;
};

// The most of a program's output that is kept for the log; the rest is read
// and dropped, so a talkative program never blocks on a full pipe.
inline constexpr std::size_t kProgramOutputKept = 2048;
// The most lines of it the log gets.
inline constexpr std::size_t kProgramOutputLines = 5;

// Starts programs directly, never through a shell.
class ProgramStarter {
 public:
  using Ended = std::function<void(const ProgramEnd&)>;
  virtual ~ProgramStarter() = default;
  // Starts the executable at `path` with `arguments`, each arriving as one
  // argument just as given, and returns at once. `ended` comes later, on the
  // thread that runs the program's events, once the program has ended. When
  // it cannot be started: the system's reason, and `ended` never comes.
  virtual std::optional<std::string> Start(const std::string& path,
                                           const std::vector<std::string>& arguments,
                                           Ended ended) = 0;
};

// The run-a-command action: the user's own command, read from the settings at
// the request, started and followed to its end in the outcome log.
class CommandRequest {
 public:
  CommandRequest(UserCommandSource source, ProgramLookup lookup, ProgramStarter& starter,
                 OutcomeLog& log);

  struct Outcome {
    bool started = false;
    // When not started: why, the system's reason where it gave one.
    std::string reason;
  };
  Outcome Run();

 private:
  UserCommandSource source_;
  ProgramLookup lookup_;
  ProgramStarter& starter_;
  OutcomeLog& log_;
};

// The lines the log gets for a program's output: at most kProgramOutputLines,
// without their line ends; blank lines dropped.
std::vector<std::string> OutputLines(const std::string& output);

}  // namespace kestrune
