/*
 * Decides once where the settings file lives, and makes its folder before a write. The
 * UserSettingsLocation constructor tries the executable's folder through the probe, falls back to
 * the roaming folder, and stores one path that SettingsPath and Folder work from. The folder
 * strings it joins must end in a separator, because names are simply appended.
 * FolderCreatingFileStore makes missing folders, then hands the write to its inner store.
 */
#include "windows/services/user_settings_location.h"

#include <windows.h>
// After windows.h, which they need.
#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>

#include "core/program/command_line.h"
#include "os/windows/utf16.h"
#include "windows/services/late_bound_function.h"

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
  // Ends the climb where there is no parent to make. With A missing, "C:\A\B" recurses with "C:\A"
  // and then makes B; "C:\A" itself would stop here, as its separator follows the colon.
  if (separator == std::wstring::npos || separator == 0 || folder[separator - 1] == L':') return;
  CreateFolders(folder.substr(0, separator));
  CreateDirectoryW(folder.c_str(), nullptr);
}

}  // namespace

bool SystemSettingsFolderProbe::FileExists(const std::string& path) const {
  const DWORD attributes = GetFileAttributesW(Utf8ToWide(path).c_str());
  // A folder of that name does not count as the file.
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool SystemSettingsFolderProbe::FolderWritable(const std::string& folder) const {
  const std::wstring probe = Utf8ToWide(folder) + L"Kestrune-" +
                             std::to_wstring(GetCurrentProcessId()) + L"-" +
                             std::to_wstring(GetTickCount64()) + L".tmp";
  // CREATE_NEW fails rather than overwrite an existing file, and delete-on-close removes the probe
  // file with the CloseHandle below.
  const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

std::string SystemSettingsFolderProbe::RoamingAppData() const {
  // Asked only by an installed program: a portable one starts without SHELL32.
  static const LateBoundFunction<decltype(&::SHGetKnownFolderPath)> known_folder_path(
      L"shell32.dll", "SHGetKnownFolderPath");
  static const LateBoundFunction<decltype(&::CoTaskMemFree)> free_memory(L"ole32.dll",
                                                                         "CoTaskMemFree");
  const auto get_path = known_folder_path.get();
  const auto free_path = free_memory.get();
  if (get_path == nullptr || free_path == nullptr) return std::string();
  PWSTR path = nullptr;
  std::string folder;
  if (SUCCEEDED(get_path(FOLDERID_RoamingAppData, 0, nullptr, &path))) {
    folder = WideToUtf8(path);
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
  }
  // The path must be freed after a failure too; CoTaskMemFree ignores null.
  free_path(path);
  return folder;
}

UserSettingsLocation::UserSettingsLocation(const std::string& app_path,
                                           const SettingsFolderProbe& probe) {
  const std::string beside_executable = app_path + kSettingsFileName;
  path_ = beside_executable;
  // An existing file wins even in a folder that cannot be written; the write test runs only when
  // there is none.
  if (probe.FileExists(beside_executable) || probe.FolderWritable(app_path)) return;
  const std::string roaming = probe.RoamingAppData();
  if (!roaming.empty()) path_ = roaming + kUserFolderName + kSettingsFileName;
}

// The argument is ignored: the choice made in the constructor holds.
std::string UserSettingsLocation::SettingsPath(const std::string&) const {
  return path_;
}

std::string UserSettingsLocation::Folder() const {
  return AppPathOf(path_);
}

void CreateFoldersOf(const std::string& file_path) {
  const std::string folder = AppPathOf(file_path);
  // The trailing separator is cut, since CreateFolders takes what precedes the last separator as
  // the parent.
  if (folder.size() > 1) CreateFolders(Utf8ToWide(folder.substr(0, folder.size() - 1)));
}

bool FolderCreatingFileStore::ReplaceAtomically(const std::string& path,
                                                const std::string& contents) {
  CreateFoldersOf(path);
  // A folder that could not be made is not reported by itself; the result is that of the write.
  return inner_.ReplaceAtomically(path, contents);
}

}  // namespace kestrune
