#pragma once

#include <windows.h>

#include <string>

namespace kestrune {

// The system's words for `error`, in the user's language, without the line
// break the system ends them with; empty when it has none.
std::string SystemErrorText(DWORD error);

}  // namespace kestrune
