#include "windows/services/running_processes.h"

// After windows.h, which it needs.
#include <tlhelp32.h>

namespace kestrune {
namespace {

bool SameIgnoringCase(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

std::optional<std::vector<RunningProcess>> SystemRunningProcesses() {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return std::nullopt;
  std::vector<RunningProcess> processes;
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    processes.push_back({entry.th32ProcessID, entry.szExeFile});
  }
  const bool complete = GetLastError() == ERROR_NO_MORE_FILES;
  CloseHandle(snapshot);
  // A list cut short could leave out the very process awaited.
  if (!complete) return std::nullopt;
  return processes;
}

bool IsProgramNamed(const std::wstring& executable, const std::wstring& wanted) {
  std::wstring name = wanted;
  const std::size_t folder_end = name.find_last_of(L"\\/");
  if (folder_end != std::wstring::npos) name.erase(0, folder_end + 1);
  if (name.empty()) return false;
  return SameIgnoringCase(executable, name) || SameIgnoringCase(executable, name + L".exe");
}

}  // namespace kestrune
