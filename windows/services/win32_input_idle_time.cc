#include "windows/services/win32_input_idle_time.h"

namespace kestrune {
namespace {

std::optional<DWORD> SystemLastInput() {
  LASTINPUTINFO info = {};
  info.cbSize = sizeof info;
  if (!GetLastInputInfo(&info)) return std::nullopt;
  return info.dwTime;
}

}  // namespace

InputTickApi SystemInputTickApi() {
  return {SystemLastInput, GetTickCount64};
}

std::optional<std::chrono::milliseconds> Win32InputIdleTime::IdleFor() {
  const std::optional<DWORD> last = api_.last_input();
  if (!last) return std::nullopt;
  // The last input is a 32-bit tick, which wraps every 49.7 days of uptime:
  // taken on the low 32 bits of now, the difference stays right across the
  // wrap.
  const DWORD idle = static_cast<DWORD>(api_.now()) - *last;
  return std::chrono::milliseconds(idle);
}

}  // namespace kestrune
