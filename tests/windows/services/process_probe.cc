// A process for the tests of waiting on processes: it runs until the event
// named on its command line is set, or a minute has passed.
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  const HANDLE quit = OpenEventW(SYNCHRONIZE, FALSE, argv[1]);
  if (quit == nullptr) return 3;
  WaitForSingleObject(quit, 60000);
  CloseHandle(quit);
  return 0;
}
