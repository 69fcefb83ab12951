#include "windows/services/user_settings_location.h"

#include <windows.h>
// After windows.h, which they need.
#include <knownfolders.h>
#include <shlobj.h>

#include "core/program/command_line.h"
#include "os/windows/utf16.h"

namespace kestrune {
namespace {

constexpr const char* kUserFolderName = "Kestrune\\";

void CreateFolders(const std::wstring& folder) {
  if (folder.empty() || CreateDirectoryW(folder.c_str(), nullptr) ||
      GetLastError() == ERROR_ALREADY_EXISTS) {
    return;
  }
  // A parent is missing: make it first.
  const std::size_t separator = folder.find_last_of(L"\\/");
  if (separator == std::wstring::npos || separator == 0 || folder[separator - 1] == L':') return;
  CreateFolders(folder.substr(0, separator));
  CreateDirectoryW(folder.c_str(), nullptr);
}

}  // namespace

bool SystemSettingsFolderProbe::FileExists(const std::string& path) const {
  const DWORD attributes = GetFileAttributesW(Utf8ToWide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool SystemSettingsFolderProbe::FolderWritable(const std::string& folder) const {
  const std::wstring probe = Utf8ToWide(folder) + L"Kestrune-" +
                             std::to_wstring(GetCurrentProcessId()) + L"-" +
                             std::to_wstring(GetTickCount64()) + L".tmp";
  const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

std::string SystemSettingsFolderProbe::RoamingAppData() const {
  PWSTR path = nullptr;
  std::string folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &path))) {
    folder = WideToUtf8(path);
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
  }
  CoTaskMemFree(path);
  return folder;
}

UserSettingsLocation::UserSettingsLocation(const std::string& app_path,
                                           const SettingsFolderProbe& probe) {
  const std::string beside_executable = app_path + kSettingsFileName;
  const std::string roaming = probe.RoamingAppData();
  if (probe.FileExists(beside_executable) || probe.FolderWritable(app_path) || roaming.empty()) {
    path_ = beside_executable;
  } else {
    path_ = roaming + kUserFolderName + kSettingsFileName;
  }
}

std::string UserSettingsLocation::SettingsPath(const std::string&) const {
  return path_;
}

std::string UserSettingsLocation::Folder() const {
  return AppPathOf(path_);
}

void CreateFoldersOf(const std::string& file_path) {
  const std::string folder = AppPathOf(file_path);
  if (folder.size() > 1) CreateFolders(Utf8ToWide(folder.substr(0, folder.size() - 1)));
}

bool FolderCreatingFileStore::ReplaceAtomically(const std::string& path,
                                                const std::string& contents) {
  CreateFoldersOf(path);
  return inner_.ReplaceAtomically(path, contents);
}

}  // namespace kestrune
