#pragma once

#include <string>
#include <vector>

namespace kestrune {

// What a start-up entry runs: the executable and its arguments, kept apart so
// each platform can quote them by its own rules.
struct StartupCommand {
  std::string executable;
  std::vector<std::string> arguments;
};

// The Windows form: the executable in double quotes, then each argument after
// one space ("\"C:\\Tools\\Kestrune.exe\" au").
std::string QuotedCommandLine(const StartupCommand& command);

// The program's entry in that list.
inline constexpr const char* kStartupEntryName = "Kestrune";

// What the system holds for a start-up entry.
enum class StartupEntryState {
  // The list keeps no state of its own to read: the settings file's option
  // stands.
  kNotKept,
  kAbsent,
  kEnabled,
  // Present, but the system's own start-up settings have turned it off; only
  // those settings turn it on again (an entry written anew stays off).
  kDisabledBySystem,
};

// The list of programs the desktop starts at logon. Each call opens the list
// (creating it when missing) and closes it again.
class StartupList {
 public:
  virtual ~StartupList() = default;
  // The named entry's state as the system holds it now.
  virtual StartupEntryState ReadEntry(const std::string& /*name*/) const {
    return StartupEntryState::kNotKept;
  }
  // Where the user turns a disabled entry back on: a page of the system's
  // settings, opened with the default handler; empty where there is none.
  virtual std::string SystemSettingsPage() const { return {}; }
  // Writes or replaces the named entry; raises StartupListError on failure.
  virtual void WriteEntry(const std::string& name, const StartupCommand& command) = 0;
  // Deletes the named entry; a missing entry or a failure is not reported.
  virtual void DeleteEntry(const std::string& name) = 0;
  // Removes what writes of the named entry cut short by a crash left behind,
  // once it is old enough not to belong to a write in progress.
  virtual void RemoveStaleTemporaries(const std::string& name) { (void)name; }
};

}  // namespace kestrune
