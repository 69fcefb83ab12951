/*
 * Builds the pipe's name, so session 2 gives a name ending in "-2".
 */
#include "windows/services/command_pipe_name.h"

namespace kestrune {

std::wstring CommandPipeName(DWORD session_id) {
  return L"\\\\.\\pipe\\Kestrune-commands-" + std::to_wstring(session_id);
}

DWORD CurrentSessionId() {
  DWORD session = 0;
  // A failed lookup falls back to session 0.
  if (!ProcessIdToSessionId(GetCurrentProcessId(), &session)) session = 0;
  return session;
}

}  // namespace kestrune
