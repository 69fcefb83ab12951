#pragma once

#include <string>

#include "core/settings/file_store.h"
#include "core/settings/settings_location.h"

namespace kestrune {

// What choosing the settings file's place asks of the machine.
class SettingsFolderProbe {
 public:
  virtual ~SettingsFolderProbe() = default;
  virtual bool FileExists(const std::string& path) const = 0;
  // True when a new file can be made in the folder (path ends in a separator).
  virtual bool FolderWritable(const std::string& folder) const = 0;
  // The user's roaming application data folder with a trailing "\"; "" when
  // Windows does not say.
  virtual std::string RoamingAppData() const = 0;
};

// The probe on the real file system: a writable folder is one where a
// temporary file can be created, whatever the reason (access rights, a
// read-only medium, no file virtualisation for a program with a manifest).
class SystemSettingsFolderProbe : public SettingsFolderProbe {
 public:
  bool FileExists(const std::string& path) const override;
  bool FolderWritable(const std::string& folder) const override;
  std::string RoamingAppData() const override;
};

// The settings file stays beside the executable while the program is used
// portably: a Kestrune.ini is already there, or the folder can be written.
// An installed program (say under Program Files, which a user cannot write)
// keeps it in %APPDATA%\Kestrune\ instead. Chosen once, at start-up, so one
// run never reads one file and writes another.
class UserSettingsLocation : public SettingsLocation {
 public:
  UserSettingsLocation(const std::string& app_path, const SettingsFolderProbe& probe);

  std::string SettingsPath(const std::string& app_path) const override;
  // The folder of the settings file, with its trailing "\".
  std::string Folder() const;

 private:
  std::string path_;
};

// Creates the folders a file's path names, where missing.
void CreateFoldersOf(const std::string& file_path);

// Creates the folders of a file before the file is written, so the first save
// into a fresh %APPDATA%\Kestrune succeeds.
class FolderCreatingFileStore : public FileStore {
 public:
  explicit FolderCreatingFileStore(FileStore& inner) : inner_(inner) {}
  std::optional<std::string> Read(const std::string& path) override { return inner_.Read(path); }
  bool ReplaceAtomically(const std::string& path, const std::string& contents) override;

 private:
  FileStore& inner_;
};

}  // namespace kestrune
