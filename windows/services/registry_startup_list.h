#pragma once

#include <windows.h>

#include <string>

#include "core/program/startup_list.h"

namespace kestrune {

inline constexpr const wchar_t* kRunKeyPath = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

// The machine-wide list of programs Windows runs at logon: string values under
// HKEY_LOCAL_MACHINE's Run key. The key is opened with full access and created
// when missing, once per call.
class RegistryStartupList : public StartupList {
 public:
  explicit RegistryStartupList(HKEY root = HKEY_LOCAL_MACHINE, std::wstring key = kRunKeyPath)
      : root_(root), key_(std::move(key)) {}

  void WriteEntry(const std::string& name, const StartupCommand& command) override;
  void DeleteEntry(const std::string& name) override;

 private:
  HKEY root_;
  std::wstring key_;
};

}  // namespace kestrune
