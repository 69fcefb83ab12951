#pragma once

#include <windows.h>

namespace kestrune {

// The DPI a window is shown at: its monitor's where the system knows it
// (Windows 10 and later), else the system's.
int DpiOfWindow(HWND window);

// The window rectangle that gives `client` (width, height) at `dpi`.
SIZE WindowSizeForClient(int client_width, int client_height, DWORD style, DWORD ex_style, int dpi);

// Top-left corner that centres a window of `size` on the primary monitor's work area.
POINT CentredOnScreen(SIZE size);

}  // namespace kestrune
