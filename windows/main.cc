#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>

#include <cstdlib>
#include <optional>

#include "core/commands/command_client.h"
#include "core/commands/command_parser.h"
#include "core/program/program.h"
#include "core/program/run_options.h"
#include "core/program/version.h"
#include "windows/services/command_pipe_client.h"
#include "windows/services/command_pipe_name.h"
#include "windows/services/dll_search_order.h"
#include "windows/services/module_path.h"
#include "windows/services/parent_console.h"
#include "windows/win32_program_host.h"

namespace {

// Usage errors, help, version and the commands for the running program are
// answered here, without a window: the text goes to the console the program
// was started from.
kestrune::ClientOutcome AnswerCommandLine(const kestrune::ParsedCommandLine& parsed) {
  // The pipe name is built from the session id, so a command is addressed to the program in the
  // caller's own session.
  kestrune::CommandPipeClient running(kestrune::CommandPipeName(kestrune::CurrentSessionId()));
  kestrune::ClientOutcome outcome =
      kestrune::RunCommandLine(parsed, running, kestrune::kVersionString);
  // The console is touched only when the process is about to exit; a normal start writes nothing
  // to it.
  if (outcome.then == kestrune::ClientOutcome::Then::kExit) {
    kestrune::ParentConsole console;
    console.WriteOut(outcome.out);
    console.WriteErr(outcome.err);
  }
  return outcome;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Before anything can load a DLL by name.
  kestrune::SearchDllsInSystemFolderOnly();
  const std::vector<std::string> arguments = kestrune::CommandLineArguments();
  const kestrune::ParsedCommandLine parsed = kestrune::ParseCommandLine(arguments);
  const kestrune::ClientOutcome outcome = AnswerCommandLine(parsed);
  if (outcome.then == kestrune::ClientOutcome::Then::kExit) return outcome.exit_code;
  const bool arm = outcome.then == kestrune::ClientOutcome::Then::kStartProgramArmed;

  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES | ICC_DATE_CLASSES |
                                                        ICC_BAR_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);

  kestrune::RunOptions options = kestrune::ResolveRunOptions(
      arguments, parsed.start, arm, std::getenv(kestrune::kDryRunVariable));
  int exit_code = 0;
  {
    kestrune::Win32ProgramHost host(kestrune::ExecutablePath(), std::move(options));
    exit_code = kestrune::RunProgram(host, arm ? std::optional(outcome.arm) : std::nullopt);
  }
  return exit_code;
}
