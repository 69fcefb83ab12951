#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

#include "core/settings/policy_source.h"

namespace kestrune {

// Where the machine's policy lives on Linux.
struct PolicyPaths {
  // Each <dir>/Kestrune/Kestrune.ini of $XDG_CONFIG_DIRS in order: the
  // first that exists gives the recommended values.
  std::vector<std::string> defaults_files;
  // The mandatory values and limits, then the drop-ins by name: a later
  // file's value wins over an earlier one's.
  std::string policy_file;
  std::string drop_in_dir;
  // Who alone may write the mandatory files and their folders.
  uid_t trusted_owner = 0;
};

// The paths of this machine: $XDG_CONFIG_DIRS (default /etc/xdg) and
// /etc/kestrune, or `policy_dir` in its place when it is given (tests only:
// the program honours that only in its dry run).
PolicyPaths SystemPolicyPaths(const char* xdg_config_dirs, const char* policy_dir = nullptr);

// Every "key=value" line of an ini text, in file order, whatever its section;
// lines starting with ';' or '#' are comments, blanks around both are dropped.
std::vector<std::pair<std::string, std::string>> ProfileEntries(const std::string& text);

struct PolicyFiles {
  // The winning value of a key first, as PolicySource::Read gives them.
  std::vector<PolicyValue> values;
  // What was left out and why, for the log.
  std::vector<std::string> warnings;
};

// Reads the policy; a mandatory file that anyone but the trusted owner could
// have written (the file or its folder not owned by it, or writable by its
// group or everyone) is left out with a warning, as it may be the user's own.
PolicyFiles ReadPolicyFiles(const PolicyPaths& paths);

}  // namespace kestrune
