#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/power/command_request.h"

namespace kestrune {

class MessageWindow;

// Starts programs with CreateProcessW: no shell (cmd.exe is never asked),
// each argument quoted so it arrives as given, standard input from NUL,
// standard output and error into one pipe, no console window, and no handle
// of the program's own inherited but the pipe's. A thread of its own for each
// program reads the pipe to its end and waits for the program; its end comes
// back on the thread that made this object, through a message-only window, so
// that thread must run a message loop. A program still running when this is
// destroyed runs on, and its end is dropped.
class CreatedProcesses : public ProgramStarter {
 public:
  CreatedProcesses();
  ~CreatedProcesses() override;
  CreatedProcesses(const CreatedProcesses&) = delete;
  CreatedProcesses& operator=(const CreatedProcesses&) = delete;

  std::optional<std::string> Start(const std::string& path,
                                   const std::vector<std::string>& arguments, Ended ended) override;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  std::unique_ptr<MessageWindow> window_;
};

// The executable file `program` names: a path (with a drive or a separator)
// as it is, a bare name where the system's search finds it (SearchPathW, with
// ".exe" added when it has no extension). Only .exe and .com files count:
// CreateProcessW would hand a .bat or .cmd file to cmd.exe, whose own rules
// read the arguments again.
std::optional<std::string> FindWindowsExecutable(const std::string& program);

// "exit status N", N in hex where it is an NTSTATUS (0xC0000005 and the like).
std::string ExitCodeText(unsigned long code);

}  // namespace kestrune
