/*
 * Finds who holds up a shutdown by walking the top-level windows and asking a reader for each
 * one's reason. A window that gives one becomes a Blocker, named after its process's file or,
 * failing that, its title. The reader is passed in, so the walk itself does not depend on how
 * reasons are obtained. Everything runs on the calling thread, and the answer is delivered before
 * Query returns.
 */
#include "windows/services/shutdown_blockers.h"

#include <utility>

#include "os/windows/utf16.h"
#include "windows/services/window_text.h"

namespace kestrune {
namespace {

using QueryFunction = BOOL(WINAPI*)(HWND, LPWSTR, DWORD*);

QueryFunction LookUpQuery() {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (!user32) return nullptr;
  return reinterpret_cast<QueryFunction>(
      reinterpret_cast<void*>(GetProcAddress(user32, "ShutdownBlockReasonQuery")));
}

std::wstring FileNameWithoutExe(const std::wstring& path) {
  // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
  // name.
  std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
  // Case is ignored: "C:\Apps\Editor.EXE" gives "Editor". A file called just ".exe" keeps its
  // name, as cutting it would leave nothing.
  if (name.size() > 4 && _wcsicmp(name.c_str() + name.size() - 4, L".exe") == 0) {
    name.resize(name.size() - 4);
  }
  return name;
}

std::wstring ProcessFileName(HWND window) {
  DWORD process_id = 0;
  GetWindowThreadProcessId(window, &process_id);
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id);
  if (!process) return {};
  wchar_t path[MAX_PATH * 2];
  DWORD length = static_cast<DWORD>(std::size(path));
  const bool known = QueryFullProcessImageNameW(process, 0, path, &length) != FALSE;
  CloseHandle(process);
  return known ? FileNameWithoutExe(std::wstring(path, length)) : std::wstring();
}

struct Enumeration {
  const BlockReasonReader* read;
  std::vector<Blocker> blockers;
};

BOOL CALLBACK VisitWindow(HWND window, LPARAM context) {
  auto& enumeration = *reinterpret_cast<Enumeration*>(context);
  std::wstring reason;
  if ((*enumeration.read)(window, reason)) {
    enumeration.blockers.push_back({WindowOwnerName(window), WideToUtf8(reason)});
  }
  // FALSE would end the enumeration at this window.
  return TRUE;
}

}  // namespace

BlockReasonReader SystemBlockReasonReader() {
  return [](HWND window, std::wstring& reason) {
    static const QueryFunction query = LookUpQuery();
    if (!query) return false;
    // The first call, without a buffer, only asks for the length; the second fills a buffer of
    // that size.
    DWORD length = 0;
    if (!query(window, nullptr, &length) || length == 0) return false;
    std::wstring text(length, L'\0');
    if (!query(window, text.data(), &length)) return false;
    text.resize(wcsnlen(text.c_str(), text.size()));
    reason = std::move(text);
    return true;
  };
}

std::string WindowOwnerName(HWND window) {
  std::wstring name = ProcessFileName(window);
  if (name.empty()) name = WindowText(window);
  return WideToUtf8(name);
}

std::vector<Blocker> WindowsBlockingShutdown(const BlockReasonReader& read) {
  Enumeration enumeration{&read, {}};
  EnumWindows(VisitWindow, reinterpret_cast<LPARAM>(&enumeration));
  // A member of a local is not moved by a plain return, which would copy the list.
  return std::move(enumeration.blockers);
}

void ShutdownBlockers::Query(BlockerScope scope, Answer answer) {
  if (scope != BlockerScope::kShutdown && scope != BlockerScope::kLogOff) {
    answer({});
    return;
  }
  answer(WindowsBlockingShutdown(read_));
}

}  // namespace kestrune
