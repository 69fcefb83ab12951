#include "windows/services/rotating_file_log.h"

#include <windows.h>

#include "os/windows/utf16.h"
#include "windows/services/user_settings_location.h"

namespace kestrune {
namespace {

// The file's size, 0 when there is none yet.
std::uint64_t SizeOf(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

}  // namespace

RotatingFileLog::RotatingFileLog(std::string path, const Clock& clock, std::uint64_t limit_bytes)
    : path_(std::move(path)), clock_(clock), limit_bytes_(limit_bytes) {}

std::string RotatingFileLog::PreviousPath(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".old";
  return path.substr(0, dot) + ".old" + path.substr(dot);
}

void RotatingFileLog::Write(const std::string& line) {
  const std::string text = OutcomeMoment(clock_.Now()) + " " + line + "\r\n";
  const std::wstring path = Utf8ToWide(path_);
  // Settings kept under %APPDATA% may not have their folder yet.
  CreateFoldersOf(path_);
  const std::uint64_t size = SizeOf(path);
  if (size > 0 && size + text.size() > limit_bytes_) {
    MoveFileExW(path.c_str(), Utf8ToWide(PreviousPath(path_)).c_str(), MOVEFILE_REPLACE_EXISTING);
  }
  const HANDLE file =
      CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

}  // namespace kestrune
