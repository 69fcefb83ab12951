#pragma once

#include <windows.h>

#include <string>

namespace kestrune {

// "\\.\pipe\Kestrune-commands-<session id>": one command pipe per logon
// session, so that programs in two sessions never meet; who may open it is
// the pipe's security's business (command_pipe_security.h).
std::wstring CommandPipeName(DWORD session_id);

// This process's logon session (Remote Desktop / fast user switching).
DWORD CurrentSessionId();

}  // namespace kestrune
