#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// The state letter of /proc/<pid>/stat ('R', 'S', 'Z', ...). The command
// name before it is in parentheses and may itself hold ") ", so the state
// is read after the last one. None when the text has no state.
std::optional<char> ParseProcessState(std::string_view proc_pid_stat);

// What a process is called: its command name (cut to 15 bytes by the
// kernel), the file it runs and the first word of its command line.
struct ProcessNames {
  std::string command;
  std::string executable;  // empty where the link cannot be read
  std::string first_argument;
};

// Whether `name` names the process: a bare file name by its command name or
// by the last part of its executable or of its first argument, a path by
// the whole of either. The command
// name is cut short and a program may change it; the other two give the name
// in full, and the first argument the name it was started by (a link).
bool ProcessIsNamed(const ProcessNames& names, std::string_view name);

// Reads the process table under `proc_root` ("/proc" but in tests).
class ProcessTable {
 public:
  explicit ProcessTable(std::string proc_root = "/proc") : root_(std::move(proc_root)) {}

  // Whether the process exists and has not ended: a zombie has ended, only
  // its parent has not yet collected its exit status.
  bool Runs(std::int64_t process_id) const;
  // Every running process named `name`, this one's own left out.
  std::vector<std::int64_t> Named(std::string_view name) const;

 private:
  std::optional<ProcessNames> Names(const std::string& directory) const;

  std::string root_;
};

}  // namespace kestrune
