// A long job for a condition plan to wait for: it writes its process id to
// the file named on its command line and then sleeps until it is ended,
// costing nothing meanwhile, so what the plan's wait costs is Kestrune's.
//   long_job.exe <process id file>
#include <windows.h>

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR command_line, int) {
  const std::string id = std::to_string(GetCurrentProcessId());
  const HANDLE out =
      CreateFileW(command_line, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  WriteFile(out, id.data(), static_cast<DWORD>(id.size()), &written, nullptr);
  CloseHandle(out);
  Sleep(INFINITE);
  return 0;
}
