#pragma once

#include <string>

namespace kestrune {

inline constexpr const char* kApplicationTitle = "NivoKestrune";
inline constexpr const char* kSingleInstanceName = "NivoKestrune";
inline constexpr const char* kSecondInstanceMessage = "The program already start";

// The pieces of the program's entry that differ between platforms.
class ProgramHost {
 public:
  virtual ~ProgramHost() = default;
  virtual void SetApplicationTitle(const std::string& title) = 0;
  // Claims the single-instance guard; false when another instance holds it. A
  // guard that cannot be created lets start-up go on (true).
  virtual bool ClaimSingleInstance() = 0;
  virtual void ShowMessage(const std::string& text) = 0;
  virtual void CreateMainWindow() = 0;
  virtual void CreateWarningWindow() = 0;
  // Shows the main window by the start's show command and dispatches until the
  // program is told to end.
  virtual void RunMessageLoop() = 0;
};

// The program's entry: title, single instance, the two windows, the loop.
// Returns the process exit code, always 0.
int RunProgram(ProgramHost& host);

}  // namespace kestrune
