#pragma once

#include <optional>
#include <string>

#include "core/commands/command.h"
#include "core/commands/command_client.h"

namespace kestrune {

class ProgramCommands;

inline constexpr const char* kApplicationTitle = "NivoKestrune";
inline constexpr const char* kSingleInstanceName = "NivoKestrune";
inline constexpr const char* kSecondInstanceMessage = "The program already start";

// The pieces of the program's entry that differ between platforms.
class ProgramHost {
 public:
  virtual ~ProgramHost() = default;
  virtual void SetApplicationTitle(const std::string& title) = 0;
  // Claims the single-instance guard; false when another instance holds it. A
  // guard that cannot be created lets start-up go on (true), unless the host
  // says why it must not (SingleInstanceFailure).
  virtual bool ClaimSingleInstance() = 0;
  // After a failed claim: why no guard could be made at all, so that the start
  // cannot tell whether another instance runs; empty when another one holds
  // the guard. The start then ends with this message.
  virtual std::string SingleInstanceFailure() { return {}; }
  virtual void ShowMessage(const std::string& text) = 0;
  // A second start with nothing to carry out asks the running instance to
  // bring its window back; true when it did, false when that window was on
  // screen already or the platform has no way to ask.
  virtual bool BringRunningInstanceBack() { return false; }
  virtual void CreateMainWindow() = 0;
  virtual void CreateWarningWindow() = 0;
  // The commands on the main window; valid once it is created.
  virtual ProgramCommands& Commands() = 0;
  // Takes other processes' commands from now on (the bus, the pipe); a
  // platform that cannot offer the way runs without them.
  virtual void ServeCommands() = 0;
  // Shows the main window by the start's show command and dispatches until the
  // program is told to end.
  virtual void RunMessageLoop() = 0;

  // The way to the instance that holds the guard.
  virtual CommandChannel& RunningInstance() = 0;
  // `out` to standard output, `err` to standard error, as given.
  virtual void Print(const std::string& out, const std::string& err) = 0;
  virtual void Pause(int milliseconds) = 0;
};

// The program's entry: title, single instance, the two windows, the
// commands' way in, the loop. With `arm`, the start carries out that command
// once the windows are up and goes on armed (exit code 0), or prints the
// refusal and ends with its code; a start that finds another instance hands
// `arm` to it and ends with its answer. Without, a second instance only says
// so; the exit code is then 0.
int RunProgram(ProgramHost& host, const std::optional<ArmCommand>& arm = std::nullopt);

}  // namespace kestrune
