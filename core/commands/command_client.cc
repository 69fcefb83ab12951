/*
 * Decides what this process does with a parsed command line: print and exit, hand the command to a
 * running program, or become the program itself. Errors, help and version are settled before the
 * channel is touched. What is left is sent, and only an arm command that gets no answer leads to a
 * start.
 */
#include "core/commands/command_client.h"

#include "core/commands/help_text.h"

namespace kestrune {
namespace {

// Empty text stays empty, so nothing is printed for it.
std::string Line(std::string text) {
  if (!text.empty() && text.back() != '\n') text += '\n';
  return text;
}

// The code picks the stream: kExitOk goes to standard output, the rest to standard error.
ClientOutcome Exit(int code, std::string text) {
  ClientOutcome outcome;
  outcome.exit_code = code;
  (code == kExitOk ? outcome.out : outcome.err) = Line(std::move(text));
  return outcome;
}

// The commands that go to a running program.
std::optional<Request> AsRequest(const Command& command) {
  return std::visit(
      [](const auto& c) -> std::optional<Request> {
        using T = std::decay_t<decltype(c)>;
        // Request's own alternatives decide what is sent, so a command type added there passes
        // without a change here.
        if constexpr (std::is_constructible_v<Request, T>) {
          return Request(c);
        } else {
          return std::nullopt;
        }
      },
      command);
}

}  // namespace

ClientOutcome RunCommandLine(const ParsedCommandLine& parsed, CommandChannel& channel,
                             std::string_view version) {
  const Command& command = parsed.command;
  if (const auto* error = std::get_if<UsageError>(&command)) {
    return Exit(kExitBadInput, "kestrune: " + error->message);
  }
  if (std::holds_alternative<HelpCommand>(command)) return Exit(kExitOk, HelpText());
  if (std::holds_alternative<VersionCommand>(command)) return Exit(kExitOk, VersionText(version));
  const std::optional<Request> request = AsRequest(command);
  // Help, version and errors have returned above, so only NoCommand gets here.
  if (!request) return ClientOutcome{ClientOutcome::Then::kStartProgram, kExitOk, "", "", {}};

  if (const std::optional<CommandReply> reply = channel.Send(*request)) {
    ClientOutcome outcome = Exit(reply->exit_code, reply->text);
    // An empty refusal gets no prefix, or it would print a bare "kestrune: ".
    if (reply->exit_code != kExitOk && !outcome.err.empty())
      outcome.err = "kestrune: " + outcome.err;
    return outcome;
  }
  if (const auto* arm = std::get_if<ArmCommand>(&*request)) {
    return ClientOutcome{ClientOutcome::Then::kStartProgramArmed, kExitOk, "", "", *arm};
  }
  return Exit(kExitNotRunning, std::string("kestrune: ") + kNotRunningText);
}

}  // namespace kestrune
