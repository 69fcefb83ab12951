#pragma once

#include <string>
#include <vector>

namespace kestrune {

// The full path of the running executable, UTF-8.
std::string ExecutablePath();

// The process's command line as UTF-8, split the way the start-up scan
// expects; the program path is left out.
std::vector<std::string> CommandLineArguments();

}  // namespace kestrune
