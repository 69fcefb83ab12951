/*
 * Reads whole files and replaces them by way of a temporary file in the same directory.
 * ReplaceAtomically writes, flushes and closes the temporary file and only then moves it over the
 * target, so a failure before the move leaves the old contents in place. Failures reach the caller
 * as nullopt or false, not as exceptions with an error code.
 */
#include <windows.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>

#include "core/settings/file_store.h"

namespace kestrune {
namespace {

// Paths arrive as UTF-8; only the wide functions reach every file name.
std::wstring Widen(const std::string& utf8) {
  if (utf8.empty()) return std::wstring();
  // Malformed UTF-8 fails here instead of being patched up, so the path comes back empty and both
  // callers refuse it rather than touch a file of another name.
  const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                       static_cast<int>(utf8.size()), nullptr, 0);
  if (size <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                      wide.data(), size);
  return wide;
}

// Owns one file handle and closes it once: Close marks the handle invalid, so the destructor does
// nothing after an explicit Close.
class HandleCloser {
 public:
  explicit HandleCloser(HANDLE handle) : handle_(handle) {}
  ~HandleCloser() { Close(); }
  HandleCloser(const HandleCloser&) = delete;
  HandleCloser& operator=(const HandleCloser&) = delete;
  bool Close() {
    if (handle_ == INVALID_HANDLE_VALUE) return true;
    const bool ok = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  HANDLE handle_;
};

bool WriteAll(HANDLE file, const std::string& contents) {
  std::size_t done = 0;
  while (done < contents.size()) {
    // WriteFile takes a 32-bit count, so large contents go out in pieces: 2.5 MiB as 1 MiB, 1 MiB
    // and 0.5 MiB.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(contents.size() - done, 1 << 20));
    DWORD written = 0;
    // A write that succeeds with no bytes counts as failure, or the loop would never end.
    if (!WriteFile(file, contents.data() + done, chunk, &written, nullptr) || written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

// A new file "<target>.XXXXXX" beside the target; CREATE_NEW keeps it our own.
HANDLE CreateTemporary(const std::wstring& target, std::wstring& temp_path) {
  static constexpr wchar_t kChars[] =
      L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  // Both bounds are inclusive: 63 elements with the terminator, minus 2, gives 61, the index of
  // the last of the 62 characters.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof(kChars) / sizeof(kChars[0]) - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path = target + L".";
    for (int i = 0; i < 6; ++i) temp_path += kChars[pick(random)];
    const HANDLE file = CreateFileW(temp_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    // Only a name already taken is worth another try; other errors go straight back as an invalid
    // handle.
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

class Win32FileStore : public FileStore {
 public:
  std::optional<std::string> Read(const std::string& path) override {
    const std::wstring wide = Widen(path);
    if (wide.empty()) return std::nullopt;
    // Sharing everything, delete included, lets others write, rename or replace the file while it
    // is being read.
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    HandleCloser closer(file);
    std::string contents;
    char buffer[8192];
    for (;;) {
      DWORD read = 0;
      if (!ReadFile(file, buffer, sizeof buffer, &read, nullptr)) return std::nullopt;
      if (read == 0) break;
      contents.append(buffer, read);
    }
    return contents;
  }

  bool ReplaceAtomically(const std::string& path, const std::string& contents) override {
    const std::wstring target = Widen(path);
    if (target.empty()) return false;
    // A read-only settings file is refused before anything is written, as the
    // private-profile functions refuse it.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so it is ruled out before the mask; a file that
    // doesn't exist yet passes and is created by the move.
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
      return false;
    }

    std::wstring temp_path;
    const HANDLE file = CreateTemporary(target, temp_path);
    if (file == INVALID_HANDLE_VALUE) return false;
    HandleCloser closer(file);
    bool ok = WriteAll(file, contents) && FlushFileBuffers(file) != 0;
    // Close stands first so that it runs even after a failed write. The file was opened without
    // sharing, so neither the move nor the delete below could work while it is open.
    ok = closer.Close() && ok;
    ok = ok && MoveFileExW(temp_path.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!ok) DeleteFileW(temp_path.c_str());
    return ok;
  }
};

}  // namespace

FileStore& SystemFileStore() {
  static Win32FileStore store;
  return store;
}

}  // namespace kestrune
