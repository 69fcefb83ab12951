#pragma once

#include <memory>

#include "core/base/utc_offset.h"
#include "core/program/main_form.h"

namespace kestrune {

class BlockerSource;
class ProgramCommands;
class WarningDisplay;
class WarningForm;

// The program's forms as every start puts them together, the programs' and
// the tests' alike: the main form, its start-up, the commands on it, the
// warning form, and the first look (the window shown or only the tray icon).
// Each step is one call, so a front-end can build its views in between: the
// main window's before the start-up, which already shows boxes and sets
// controls, the warning window's once its form is attached.
class ProgramAssembly {
 public:
  // Builds the main form; nothing of its start-up runs yet.
  ProgramAssembly(ProgramServices services, const UtcOffset& utc_offset);
  ProgramAssembly(const ProgramAssembly&) = delete;
  ProgramAssembly& operator=(const ProgramAssembly&) = delete;
  ~ProgramAssembly();

  MainForm& Form() { return *form_; }
  // Valid once attached.
  WarningForm& Warning() { return *warning_; }
  // Valid once started up.
  ProgramCommands& Commands() { return *commands_; }

  // Loads the settings and restores the armed schedule; an error is shown
  // in the error box and the start goes on. Then the commands are taken.
  void StartUp();
  // Makes the warning form and hands it the schedule's last seconds, before
  // the schedule's first tick can open a count. With `blockers`, each count
  // asks it who blocks the action; it must outlive the assembly. With
  // `shown_through`, the schedule hands its last seconds to that instead,
  // which must hand them on to Warning() (a front-end that makes the warning
  // window only when a count first opens); it too must outlive the assembly.
  WarningForm& AttachWarningForm(BlockerSource* blockers = nullptr,
                                 WarningDisplay* shown_through = nullptr);
  // The first look: the main window, or (`in_tray`) the program minimised
  // with only its tray icon, the window never shown.
  void ShowAtStart(bool in_tray);

 private:
  TimerFactory& timers_;
  const UtcOffset& utc_offset_;
  // The warning form holds the main form's schedule: declared after it, it
  // goes first.
  std::unique_ptr<MainForm> form_;
  std::unique_ptr<WarningForm> warning_;
  std::unique_ptr<ProgramCommands> commands_;
};

}  // namespace kestrune
