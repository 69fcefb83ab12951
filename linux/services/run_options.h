#pragma once

#include <string>
#include <vector>

namespace kestrune {

// The arguments without Qt's own options ("-platform offscreen", "-style=x",
// "-reverse"), which every Qt program takes and the command line's grammar
// does not know: single-dash ones, with the value of those that take one.
// A value of the program's own options ("--in -5") stays, for the grammar
// to judge.
std::vector<std::string> WithoutQtOptions(const std::vector<std::string>& arguments);

// The running executable's full path, symbolic links resolved.
std::string ExecutablePath();

}  // namespace kestrune
