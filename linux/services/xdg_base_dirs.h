#pragma once

#include <string>

namespace kestrune {

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config.
std::string XdgConfigHome();

// Creates the directory and its missing parents (new ones private to the
// user); true when it exists afterwards.
bool MakeDirectories(const std::string& path);

}  // namespace kestrune
