/*
 * Chooses where the settings file lives and creates its directory ahead of a write. SettingsPath
 * looks at the disk on each call, so its answer changes once a settings file appears beside the
 * executable.
 */
#include "linux/services/xdg_settings_location.h"

#include <sys/stat.h>

#include "linux/services/xdg_base_dirs.h"

namespace kestrune {
namespace {

constexpr const char* kSettingsDirectoryName = "Kestrune";

bool IsRegularFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

XdgSettingsLocation::XdgSettingsLocation(std::string config_home)
    : config_home_(std::move(config_home)) {}

XdgSettingsLocation XdgSettingsLocation::ForCurrentUser() {
  return XdgSettingsLocation(XdgConfigHome());
}

std::string XdgSettingsLocation::SettingsPath(const std::string& app_path) const {
  // Joined without a separator: app_path has to end with a slash already.
  const std::string beside_executable = app_path + kSettingsFileName;
  if (IsRegularFile(beside_executable)) return beside_executable;
  return config_home_ + "/" + kSettingsDirectoryName + "/" + kSettingsFileName;
}

bool DirectoryCreatingFileStore::ReplaceAtomically(const std::string& path,
                                                   const std::string& contents) {
  const std::size_t slash = path.rfind('/');
  // Skips bare file names and files directly under the root, which have no directory to create.
  if (slash != std::string::npos && slash > 0) MakeDirectories(path.substr(0, slash));
  return inner_.ReplaceAtomically(path, contents);
}

}  // namespace kestrune
