#pragma once

#include <string>
#include <vector>

namespace kestrune::stress {

struct FaultResult {
  std::string how;  // the way the fault was made
  int cases = 0;
  int passed = 0;
  std::vector<std::string> failures;
};

// The settings file on a full file system: a tiny tmpfs filled up when this
// process may mount one, else a file-size limit (RLIMIT_FSIZE) on this process.
// Each option change must show "Unable to write to <path>." in the error box,
// leave the old file and no temporary, and the program must go on working.
FaultResult RunFullDisk(const std::string& directory, bool allow_mount);

// The same for a settings file without write permission and, when mounting
// works, on a file system mounted read-only.
FaultResult RunReadOnly(const std::string& directory, bool allow_mount);

}  // namespace kestrune::stress
