/*
 * Finds running processes by name from the text files and links that the kernel keeps for each
 * process. Named walks the numeric directories under root_, has Names gather what each process is
 * called, lets ProcessIsNamed compare that with the wanted name, and keeps the ids that Runs
 * confirms. Nothing is cached, so each call reads the table afresh, and a process that ends during
 * the walk is passed over once its files no longer open.
 */
#include "os/posix/process_table.h"

#include <dirent.h>
#include <unistd.h>

#include "os/posix/whole_file.h"

namespace kestrune {
namespace {

std::string_view LastPart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::optional<char> ParseProcessState(std::string_view proc_pid_stat) {
  const std::size_t close = proc_pid_stat.rfind(')');
  // In "42 (a) b) S 1" the last parenthesis is at index 8, so the state is the 'S' at index 10;
  // text that ends before that index has none.
  if (close == std::string_view::npos || close + 2 >= proc_pid_stat.size() ||
      proc_pid_stat[close + 1] != ' ') {
    return std::nullopt;
  }
  return proc_pid_stat[close + 2];
}

bool ProcessIsNamed(const ProcessNames& names, std::string_view name) {
  // Without this an empty name would match a process whose command name is empty.
  if (name.empty()) return false;
  if (names.command == name) return true;
  // A file replaced or removed while it runs reads "<path> (deleted)".
  std::string_view executable = names.executable;
  constexpr std::string_view kDeleted = " (deleted)";
  if (executable.size() > kDeleted.size() &&
      executable.substr(executable.size() - kDeleted.size()) == kDeleted) {
    executable.remove_suffix(kDeleted.size());
  }
  // A name with a slash is a path, matched whole.
  const bool path = name.find('/') != std::string_view::npos;
  // "/usr/bin/foo" matches "foo" and "/usr/bin/foo", but not "bin/foo".
  const auto same = [&](std::string_view file) {
    return !file.empty() && (path ? file : LastPart(file)) == name;
  };
  return same(executable) || same(names.first_argument);
}

bool ProcessTable::Runs(std::int64_t process_id) const {
  if (process_id <= 0) return false;
  const auto stat = ReadWholeFile(root_ + "/" + std::to_string(process_id) + "/stat");
  if (!stat) return false;
  const auto state = ParseProcessState(*stat);
  // 'X' is the instant of being reaped.
  return state && *state != 'Z' && *state != 'X';
}

std::optional<ProcessNames> ProcessTable::Names(const std::string& directory) const {
  auto command = ReadWholeFile(directory + "/comm");
  if (!command) return std::nullopt;
  if (!command->empty() && command->back() == '\n') command->pop_back();
  ProcessNames names{std::move(*command), {}, {}};
  char target[4096];
  // readlink adds no terminating zero, so the length it returns bounds the text; on failure the
  // executable stays empty and the other names still count.
  const ssize_t length = ::readlink((directory + "/exe").c_str(), target, sizeof target);
  if (length > 0) names.executable.assign(target, static_cast<std::size_t>(length));
  if (const auto arguments = ReadWholeFile(directory + "/cmdline")) {
    // Arguments are separated by zero bytes; with none found, the whole text is taken.
    names.first_argument = arguments->substr(0, arguments->find('\0'));
  }
  return names;
}

std::vector<std::int64_t> ProcessTable::Named(std::string_view name) const {
  std::vector<std::int64_t> found;
  DIR* dir = ::opendir(root_.c_str());
  if (dir == nullptr) return found;
  const std::string own = std::to_string(::getpid());
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view id = entry->d_name;
    if (!AllDigits(id) || id == own) continue;
    const std::string directory = root_ + "/" + std::string(id);
    const auto names = Names(directory);
    if (!names || !ProcessIsNamed(*names, name)) continue;
    const std::int64_t process_id = std::stoll(std::string(id));
    // Asked last, so that only processes whose name matches cost a further read; a zombie still
    // has a command name and is dropped here.
    if (Runs(process_id)) found.push_back(process_id);
  }
  ::closedir(dir);
  return found;
}

}  // namespace kestrune
