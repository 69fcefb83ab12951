#pragma once

#include <string>
#include <string_view>

namespace kestrune {

// What --help prints; the README's "From the command line" section shows the
// same text.
std::string HelpText();

// What --version prints: "Kestrune <version>".
std::string VersionText(std::string_view version);

// What --status, --stop and --postpone print when no program runs.
inline constexpr const char* kNotRunningText = "not running";
// What a command gets from a program that is still starting: its start-up
// shows a message that waits for an answer.
inline constexpr const char* kBusyText =
    "busy: the program is starting and waits for an answer to its message";

}  // namespace kestrune
