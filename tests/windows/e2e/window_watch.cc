// Waits for a window of a class to be shown, then for the first request in a
// dry run's log, and writes how many requests the log held when the window
// showed and how many milliseconds later the first came: "0 2000" says the
// window counted two seconds before the request.
//   kestrune_window_watch <window class> <dry-run log> <report file>
#include <windows.h>

#include <string>

namespace {

bool Shown(const wchar_t* class_name) {
  struct Search {
    const wchar_t* class_name;
    bool found;
  } search{class_name, false};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* search = reinterpret_cast<Search*>(data);
        wchar_t name[64];
        if (IsWindowVisible(window) && GetClassNameW(window, name, 64) > 0 &&
            lstrcmpW(name, search->class_name) == 0) {
          search->found = true;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

int RequestsIn(const wchar_t* log) {
  const HANDLE file = CreateFileW(log, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  std::string text;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
    text.append(buffer, read);
  CloseHandle(file);
  int count = 0;
  for (std::size_t at = text.find("dry run: "); at != std::string::npos;
       at = text.find("dry run: ", at + 1)) {
    ++count;
  }
  return count;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) return 2;
  const ULONGLONG give_up = GetTickCount64() + 120000;
  while (!Shown(argv[1])) {
    if (GetTickCount64() > give_up) return 1;
    Sleep(5);
  }
  const ULONGLONG shown_at = GetTickCount64();
  const int requests_when_shown = RequestsIn(argv[2]);
  while (RequestsIn(argv[2]) == 0) {
    if (GetTickCount64() > give_up) return 1;
    Sleep(5);
  }
  const std::string report = std::to_string(requests_when_shown) + " " +
                             std::to_string(GetTickCount64() - shown_at) + "\n";
  const HANDLE file =
      CreateFileW(argv[3], GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 3;
  DWORD written = 0;
  WriteFile(file, report.data(), static_cast<DWORD>(report.size()), &written, nullptr);
  CloseHandle(file);
  return 0;
}
