#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/commands/command_client.h"
#include "core/program/command_line.h"
#include "core/program/run_options.h"
#include "tests/support/harness.h"

namespace kestrune {

// How a start goes with the arguments both programs hand over the same way as
// their entries do: what the command line answers, then the main form built
// on what is left of them.
struct StartOutcome {
  ClientOutcome::Then then = ClientOutcome::Then::kExit;
  int exit_code = 0;
  std::string err;
  bool auto_started = false;
};

// A start with these words: as a POSIX shell hands them to the Linux program,
// and the same start's Windows command line after the executable's path.
struct StartArgumentCase {
  const char* name;
  std::vector<std::string> argv;
  const char* windows_command_tail;
  ClientOutcome::Then then;
  bool auto_started;
};

inline void PrintTo(const StartArgumentCase& c, std::ostream* out) {
  *out << c.name;
}

inline std::vector<StartArgumentCase> StartArgumentCases() {
  using Then = ClientOutcome::Then;
  return {
      {"UnknownWordThenAu", {"foo", "aU"}, "foo aU", Then::kStartProgram, true},
      {"WordsThatOnlyLookLikeAu", {"auto", "/au"}, "auto /au", Then::kStartProgram, false},
      {"QuotedAu", {"a u", "AU"}, "\"a u\" \"AU\"", Then::kStartProgram, true},
      {"AuLastAmongWords", {"x", "y", "Au"}, "x y Au", Then::kStartProgram, true},
      {"EmptyWordBeforeAu", {"", "au"}, "\"\" au", Then::kStartProgram, true},
      {"NoArguments", {}, "", Then::kStartProgram, false},
      {"DashWords", {"-h", "/?", "au1", "-au"}, "-h /? au1 -au", Then::kStartProgram, false},
      {"StartOptionsAndAWord",
       {"--dry-run", "foo", "AU", "--minimized"},
       "--dry-run foo AU --minimized",
       Then::kStartProgram,
       true},
      {"ArmBetweenWords",
       {"foo", "--in", "5", "aU"},
       "foo --in 5 aU",
       Then::kStartProgramArmed,
       true},
      // Only the grammar's own words can be wrong.
      {"UnknownOption", {"foo", "--x", "aU"}, "foo --x aU", Then::kExit, false},
      {"DoubleDashAlone", {"au", "--"}, "au --", Then::kExit, false},
      {"BadValue", {"--in", "0", "au"}, "--in 0 au", Then::kExit, false},
      {"WordTakenAsAValue",
       {"--action", "foo", "--in", "5"},
       "--action foo --in 5",
       Then::kExit,
       false},
  };
}

// Answers nothing, as when no program runs.
class NoProgramChannel : public CommandChannel {
 public:
  std::optional<CommandReply> Send(const Request&) override { return std::nullopt; }
};

inline StartOutcome StartWith(const std::vector<std::string>& arguments) {
  const ParsedCommandLine parsed = ParseCommandLine(arguments);
  NoProgramChannel none;
  const ClientOutcome client = RunCommandLine(parsed, none, "3.2");
  StartOutcome outcome{client.then, client.exit_code, client.err, false};
  if (client.then == ClientOutcome::Then::kExit) return outcome;
  Harness h;
  h.arguments = ResolveRunOptions(arguments, parsed.start,
                                  client.then == ClientOutcome::Then::kStartProgramArmed, nullptr)
                    .arguments;
  h.Start();
  outcome.auto_started = h.form->AutoStarted();
  return outcome;
}

// The arguments Kestrune.exe reads from a command line that starts with its
// quoted path.
inline std::vector<std::string> WindowsArguments(const std::string& tail) {
  std::vector<std::string> arguments =
      SplitCommandLine("\"" + std::string(Harness::kExecutable) + "\" " + tail);
  arguments.erase(arguments.begin());
  return arguments;
}

}  // namespace kestrune
