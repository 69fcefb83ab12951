#include "core/program/program.h"

#include "core/commands/help_text.h"
#include "core/program/program_commands.h"

namespace kestrune {
namespace {

// How long a start that lost the race waits for the winner to take commands:
// the winner serves once its windows are up.
constexpr int kWinnerWaitSteps = 100;
constexpr int kWinnerWaitStepMs = 200;

std::string Line(const std::string& text) {
  return text.empty() || text.back() == '\n' ? text : text + "\n";
}

int PrintReply(ProgramHost& host, const CommandReply& reply) {
  if (reply.exit_code == kExitOk) {
    host.Print(Line(reply.text), "");
  } else {
    host.Print("", Line("kestrune: " + reply.text));
  }
  return reply.exit_code;
}

int HandToWinner(ProgramHost& host, const ArmCommand& arm) {
  for (int step = 0; step < kWinnerWaitSteps; ++step) {
    if (const std::optional<CommandReply> reply = host.RunningInstance().Send(arm)) {
      return PrintReply(host, *reply);
    }
    host.Pause(kWinnerWaitStepMs);
  }
  return PrintReply(host, {kExitNotRunning, kNotRunningText});
}

}  // namespace

int RunProgram(ProgramHost& host, const std::optional<ArmCommand>& arm) {
  host.SetApplicationTitle(kApplicationTitle);
  if (!host.ClaimSingleInstance()) {
    // Rather than run a second copy, which would carry out the schedule twice.
    if (const std::string failure = host.SingleInstanceFailure(); !failure.empty()) {
      if (arm) return PrintReply(host, CommandReply::Refused(failure));
      host.ShowMessage(failure);
      return kExitRefused;
    }
    if (arm) return HandToWinner(host, *arm);
    // A window hidden in the tray, or with no tray at all, comes back; one on
    // screen already gets the message.
    if (host.BringRunningInstanceBack()) return 0;
    host.ShowMessage(kSecondInstanceMessage);
    return 0;
  }
  host.CreateMainWindow();
  host.CreateWarningWindow();
  if (arm) {
    // Before the way in opens: no other command comes between.
    const CommandReply reply = host.Commands().Carry(*arm);
    if (reply.exit_code != kExitOk) return PrintReply(host, reply);
    PrintReply(host, reply);
  }
  host.ServeCommands();
  host.RunMessageLoop();
  return 0;
}

}  // namespace kestrune
