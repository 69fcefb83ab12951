#pragma once

#include <string>

namespace kestrune {

// Where the settings file lives. Windows keeps it next to the executable;
// other platforms may put it in the user's configuration directory.
class SettingsLocation {
 public:
  virtual ~SettingsLocation() = default;
  virtual std::string SettingsPath(const std::string& app_path) const = 0;
};

inline constexpr const char* kSettingsFileName = "Kestrune.ini";

class BesideExecutable : public SettingsLocation {
 public:
  std::string SettingsPath(const std::string& app_path) const override {
    return app_path + kSettingsFileName;
  }
};

}  // namespace kestrune
