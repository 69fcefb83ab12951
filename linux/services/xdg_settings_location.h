#pragma once

#include <string>

#include "core/settings/file_store.h"
#include "core/settings/settings_location.h"

namespace kestrune {

// The settings file lives in the user's configuration directory,
// <config home>/Kestrune/Kestrune.ini, unless a Kestrune.ini stands next to
// the executable: then the program is used portably and keeps it there.
class XdgSettingsLocation : public SettingsLocation {
 public:
  explicit XdgSettingsLocation(std::string config_home);
  // $XDG_CONFIG_HOME, else ~/.config.
  static XdgSettingsLocation ForCurrentUser();

  std::string SettingsPath(const std::string& app_path) const override;

 private:
  std::string config_home_;
};

// Creates the directory of a file before the file is written, so the first
// save into a fresh configuration directory succeeds.
class DirectoryCreatingFileStore : public FileStore {
 public:
  explicit DirectoryCreatingFileStore(FileStore& inner) : inner_(inner) {}
  std::optional<std::string> Read(const std::string& path) override { return inner_.Read(path); }
  bool ReplaceAtomically(const std::string& path, const std::string& contents) override;
  void RemoveStaleTemporaries(const std::string& path) override {
    inner_.RemoveStaleTemporaries(path);
  }

 private:
  FileStore& inner_;
};

}  // namespace kestrune
