// A GUI-subsystem program, like Kestrune.exe, that prints through
// ParentConsole. Its exit code tells which writes found a place: 1 standard
// output, 2 standard error.
#include <windows.h>

#include "windows/services/parent_console.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  kestrune::ParentConsole console;
  int written = 0;
  if (console.WriteOut("armed: yes\n关机\n")) written |= 1;
  if (console.WriteErr("kestrune: not running\n")) written |= 2;
  return written;
}
