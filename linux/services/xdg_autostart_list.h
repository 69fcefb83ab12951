#pragma once

#include <string>
#include <vector>

#include "core/program/startup_list.h"

namespace kestrune {

// Start at logon through the per-user XDG autostart directory: one desktop
// entry "<name>.desktop" per registered program.
class XdgAutostartList : public StartupList {
 public:
  explicit XdgAutostartList(std::string autostart_directory);
  // $XDG_CONFIG_HOME/autostart.
  static XdgAutostartList ForCurrentUser();

  // Raises StartupListError when the entry cannot be written.
  void WriteEntry(const std::string& name, const StartupCommand& command) override;
  void DeleteEntry(const std::string& name) override;
  void RemoveStaleTemporaries(const std::string& name) override;

  std::string EntryPath(const std::string& name) const;

 private:
  std::string directory_;
};

// The value of an Exec key running `argv`: the program quoted, each argument
// quoted when it needs it, with the desktop-entry escapes applied.
std::string DesktopExecValue(const std::vector<std::string>& argv);

// The whole desktop entry that starts `argv` at logon.
std::string AutostartEntryText(const std::string& name, const std::vector<std::string>& argv);

}  // namespace kestrune
