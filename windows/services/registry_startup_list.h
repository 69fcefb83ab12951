#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "core/program/startup_list.h"

namespace kestrune {

inline constexpr const wchar_t* kRunKeyPath = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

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
class RegistryStartupList : public StartupList {
 public:
  explicit RegistryStartupList(RegistryKeyName own = {HKEY_CURRENT_USER, kRunKeyPath},
                               std::vector<RegistryKeyName> also_cleared = {{HKEY_LOCAL_MACHINE,
                                                                             kRunKeyPath}})
      : own_(std::move(own)), also_cleared_(std::move(also_cleared)) {}

  void WriteEntry(const std::string& name, const StartupCommand& command) override;
  void DeleteEntry(const std::string& name) override;

 private:
  RegistryKeyName own_;
  std::vector<RegistryKeyName> also_cleared_;
};

}  // namespace kestrune
