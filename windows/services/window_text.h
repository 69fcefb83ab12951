#pragma once

#include <windows.h>

#include <string>

namespace kestrune {

// The whole text of a window: a caption, a control's text, another
// program's window title. Empty for a window without one.
std::wstring WindowText(HWND window);

}  // namespace kestrune
