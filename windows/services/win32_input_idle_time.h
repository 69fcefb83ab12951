#pragma once

#include <windows.h>

#include <chrono>
#include <optional>

#include "core/conditions/condition_sources.h"

namespace kestrune {

// The session's last input and the tick count, so a test can stand in for
// the system.
struct InputTickApi {
  // The tick count (milliseconds since start, 32 bits) of the last keyboard
  // or mouse input of this session; none when the system does not say.
  std::optional<DWORD> (*last_input)();
  ULONGLONG (*now)();
};
InputTickApi SystemInputTickApi();

// How long this session has had no keyboard or mouse input.
class Win32InputIdleTime : public InputIdleTime {
 public:
  explicit Win32InputIdleTime(InputTickApi api = SystemInputTickApi()) : api_(api) {}
  std::optional<std::chrono::milliseconds> IdleFor() override;

 private:
  InputTickApi api_;
};

}  // namespace kestrune
