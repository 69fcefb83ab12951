/*
 * Finds the user's configuration directory from the environment, with the account database as
 * fallback for the home directory, and creates directory paths level by level.
 */
#include "linux/services/xdg_base_dirs.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace kestrune {
namespace {

std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  const passwd* entry = getpwuid(getuid());
  return entry && entry->pw_dir ? entry->pw_dir : "";
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string XdgConfigHome() {
  const char* config_home = std::getenv("XDG_CONFIG_HOME");
  if (config_home && config_home[0] == '/') return config_home;
  return HomeDirectory() + "/.config";
}

bool MakeDirectories(const std::string& path) {
  if (path.empty()) return false;
  // Starting at index 1 skips the root slash: "/a/b" yields "/a", then the whole path once no
  // slash is left.
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    if (!prefix.empty() && mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  // mkdir reports EEXIST for a plain file too, so the final path is checked.
  return IsDirectory(path);
}

}  // namespace kestrune
