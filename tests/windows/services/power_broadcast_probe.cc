// Tells the running Kestrune.exe of a sleep or a resume as Windows does: the
// power broadcast, sent to its application window. scripts/windows/test.sh
// stops the program across its moment, as a sleeping machine stops it, and
// then says the machine is back.
//
// Usage: kestrune_power_broadcast_probe suspend|resume
// Exit code 0 when the program's window took the message.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  const bool suspend = std::wcscmp(argv[1], L"suspend") == 0;
  if (!suspend && std::wcscmp(argv[1], L"resume") != 0) return 2;
  const HWND application = FindWindowW(L"TApplication", nullptr);
  if (application == nullptr) return 1;
  DWORD_PTR answer = 0;
  const LRESULT sent = SendMessageTimeoutW(application, WM_POWERBROADCAST,
                                           suspend ? PBT_APMSUSPEND : PBT_APMRESUMEAUTOMATIC, 0,
                                           SMTO_BLOCK, 10000, &answer);
  return sent != 0 && answer == TRUE ? 0 : 1;
}
