// A process for the tests of waiting on processes. It runs
//   kestrune_process_probe <event name>          until the event is set;
//   kestrune_process_probe --while <file> <pid>  while the file is there, and
//                                                 writes its process id to <pid>
// and a minute at most.
#include <windows.h>

#include <string>

namespace {

constexpr DWORD kLongest = 60000;

int RunWhileFileIsThere(const wchar_t* file, const wchar_t* pid_file) {
  const std::string id = std::to_string(GetCurrentProcessId());
  const HANDLE out =
      CreateFileW(pid_file, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE) return 3;
  DWORD written = 0;
  WriteFile(out, id.data(), static_cast<DWORD>(id.size()), &written, nullptr);
  CloseHandle(out);
  const ULONGLONG give_up = GetTickCount64() + kLongest;
  while (GetFileAttributesW(file) != INVALID_FILE_ATTRIBUTES && GetTickCount64() < give_up) {
    Sleep(20);
  }
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 4 && lstrcmpW(argv[1], L"--while") == 0) return RunWhileFileIsThere(argv[2], argv[3]);
  if (argc != 2) return 2;
  const HANDLE quit = OpenEventW(SYNCHRONIZE, FALSE, argv[1]);
  if (quit == nullptr) return 3;
  WaitForSingleObject(quit, kLongest);
  CloseHandle(quit);
  return 0;
}
