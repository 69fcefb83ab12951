/*
 * Registers a program for the start at logon by writing a desktop entry into one directory, and
 * removes it by deleting that file. WriteEntry joins the command into one argument list,
 * AutostartEntryText builds the entry around it with the Exec value from DesktopExecValue, and
 * WriteFileAtomically puts the text in place. No list is held in memory: the files themselves are
 * the registration.
 */
#include "linux/services/xdg_autostart_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "core/base/error.h"
#include "linux/services/xdg_base_dirs.h"
#include "os/posix/stale_temporaries.h"

namespace kestrune {
namespace {

// Characters that make the Exec parser treat an unquoted argument differently.
constexpr const char* kReservedCharacters = " \t\n\"'\\><~|&;$*?#()`";

std::string QuoteArgument(const std::string& argument) {
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// Field codes come first in the Exec grammar, then the string escapes of every
// desktop-entry value; applied in reverse here.
std::string EscapeExecText(const std::string& exec) {
  std::string out;
  for (char c : exec) {
    switch (c) {
      case '%':
        out += "%%";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The temporary lies beside the target, so the rename stays on one file system and a reader finds
// either the old entry or the whole new one.
bool WriteFileAtomically(const std::string& path, const std::string& contents) {
  std::string temp_path = path + ".XXXXXX";
  const int fd = mkstemp(temp_path.data());
  if (fd < 0) return false;
  std::size_t written = 0;
  while (written < contents.size()) {
    const ssize_t n = write(fd, contents.data() + written, contents.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  // mkstemp makes the file accessible to its owner only, hence the new mode. The contents are
  // flushed before the rename gives them the final name.
  const bool ok = written == contents.size() && fchmod(fd, 0644) == 0 && fsync(fd) == 0;
  // close stands first so that the descriptor is closed on every path; the rename is reached only
  // when all before it succeeded.
  if (close(fd) != 0 || !ok || std::rename(temp_path.c_str(), path.c_str()) != 0) {
    unlink(temp_path.c_str());
    return false;
  }
  return true;
}

}  // namespace

XdgAutostartList::XdgAutostartList(std::string autostart_directory)
    : directory_(std::move(autostart_directory)) {}

XdgAutostartList XdgAutostartList::ForCurrentUser() {
  return XdgAutostartList(XdgConfigHome() + "/autostart");
}

std::string XdgAutostartList::EntryPath(const std::string& name) const {
  return directory_ + "/" + name + ".desktop";
}

void XdgAutostartList::WriteEntry(const std::string& name, const StartupCommand& command) {
  std::vector<std::string> argv{command.executable};
  argv.insert(argv.end(), command.arguments.begin(), command.arguments.end());
  // Tested in this order: an empty program stops before the disk is touched, and the directory
  // must exist before a temporary can be made in it.
  if (command.executable.empty() || !MakeDirectories(directory_) ||
      !WriteFileAtomically(EntryPath(name), AutostartEntryText(name, argv))) {
    throw StartupListError("Failed to set data for '" + name + "'");
  }
}

void XdgAutostartList::DeleteEntry(const std::string& name) {
  unlink(EntryPath(name).c_str());
}

void XdgAutostartList::RemoveStaleTemporaries(const std::string& name) {
  kestrune::RemoveStaleTemporaries(EntryPath(name));
}

std::string DesktopExecValue(const std::vector<std::string>& argv) {
  std::string exec;
  for (std::size_t i = 0; i < argv.size(); ++i) {
    const std::string& argument = argv[i];
    // An empty argument without quotes would vanish between the spaces.
    const bool needs_quotes = i == 0 || argument.empty() ||
                              argument.find_first_of(kReservedCharacters) != std::string::npos;
    if (i > 0) exec += ' ';
    exec += needs_quotes ? QuoteArgument(argument) : argument;
  }
  // Must follow the quoting, as a reader undoes the two in the opposite order. The argument a$b is
  // quoted as "a\$b" and leaves here as "a\\$b"; 50% needs no quotes and becomes 50%%.
  return EscapeExecText(exec);
}

std::string AutostartEntryText(const std::string& name, const std::vector<std::string>& argv) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Version=1.0\n"
         "Name=" +
         name +
         "\n"
         "Name[zh_CN]=" +
         name +
         " 定时关机\n"
         "Name[zh_TW]=" +
         name +
         " 定時關機\n"
         "Comment=Scheduled shutdown timer\n"
         "Comment[zh_CN]=定时关机\n"
         "Comment[zh_TW]=定時關機\n"
         "Exec=" +
         DesktopExecValue(argv) +
         "\n"
         "Icon=kestrune\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

}  // namespace kestrune
