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

}  // namespace kestrune
