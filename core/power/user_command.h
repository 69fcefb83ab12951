#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/power/power_capabilities.h"

namespace kestrune {

// The run-a-command action's program and its arguments, as the user wrote
// them in the settings.
struct UserCommand {
  std::string program;
  std::string arguments;
};

// Reads the command as the settings hold it now: at arming, to check it, and
// at the request, to run it.
using UserCommandSource = std::function<UserCommand()>;

// The full path of the executable file `program` names (a path, or on
// systems with a search path a bare name found on it); none when it names
// no file that can be started.
using ProgramLookup = std::function<std::optional<std::string>(const std::string& program)>;

// Splits the arguments the way a command line reads without a shell: blanks
// (spaces, tabs) separate, double quotes group and are dropped, and inside
// quotes two double quotes stand for one. Nothing else is special: no
// variables, globs or backslash escapes, so a Windows path stays as it is.
// "" alone is an empty argument. None when a quote is left open.
std::optional<std::vector<std::string>> SplitArguments(std::string_view text);

// "<program> <arguments>", both as the user wrote them: for the log and the
// dry run, which say no more than the settings do.
std::string CommandText(const UserCommand& command);

// The program's file name without its folders ("backup.sh" for
// "/usr/local/bin/backup.sh" or "C:\Tools\backup.exe"), for the warning and
// the heads-up notice. One longer than kShownProgramLength characters keeps
// its first ones and "…", so the warning's line keeps to its row.
inline constexpr std::size_t kShownProgramLength = 20;
std::string ShownProgramName(std::string_view program);

// Whether the command can be run: a program set, found as an executable
// file, and arguments that split.
Availability CommandAvailability(const UserCommand& command, const ProgramLookup& lookup);

}  // namespace kestrune
