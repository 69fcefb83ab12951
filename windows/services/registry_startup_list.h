#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "core/program/startup_list.h"

namespace kestrune {

inline constexpr const wchar_t* kRunKeyPath = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
// Where Task Manager and Settings keep the user's choice for each Run value:
// a binary value of the same name, whose first byte is odd (0x03, 0x07) while
// the entry is turned off and even (0x02, 0x06) while it is on. Windows
// leaves the Run value in place either way, and starts it only when on.
inline constexpr const wchar_t* kStartupApprovedRunKeyPath =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
// The page of Settings where the user turns start-up entries on and off.
inline constexpr const char* kStartupAppsSettingsPage = "ms-settings:startupapps";

// A registry key named by its root and path.
struct RegistryKeyName {
  HKEY root;
  std::wstring path;
};

// The programs Windows runs at logon: string values under a Run key. Entries
// are written to the user's own key, which needs no administrator; a program
// that asks for elevation is never started from there, so the program runs
// as the user. Deleting also clears the keys of `also_cleared` (an entry an
// elevated run left in the machine-wide key) where they can be written,
// ignoring a refusal.
//
// The state read is that of the user's own value and the user's choice for
// it under `approved` (kStartupApprovedRunKeyPath); the program never writes
// that choice, which is the user's to make in Settings.
class RegistryStartupList : public StartupList {
 public:
  explicit RegistryStartupList(
      RegistryKeyName own = {HKEY_CURRENT_USER, kRunKeyPath},
      std::vector<RegistryKeyName> also_cleared = {{HKEY_LOCAL_MACHINE, kRunKeyPath}},
      RegistryKeyName approved = {HKEY_CURRENT_USER, kStartupApprovedRunKeyPath})
      : own_(std::move(own)),
        also_cleared_(std::move(also_cleared)),
        approved_(std::move(approved)) {}

  StartupEntryState ReadEntry(const std::string& name) const override;
  std::string SystemSettingsPage() const override { return kStartupAppsSettingsPage; }
  void WriteEntry(const std::string& name, const StartupCommand& command) override;
  void DeleteEntry(const std::string& name) override;

 private:
  RegistryKeyName own_;
  std::vector<RegistryKeyName> also_cleared_;
  RegistryKeyName approved_;
};

}  // namespace kestrune
