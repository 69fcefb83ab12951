#pragma once

#include <cstdint>

namespace kestrune {

// What the schedule does when it fires. The numbers are the ones the settings
// file stores; a hand-edited file may hold any other number, which names no
// kind: such a value is kept, shows no name and requests nothing.
enum class ActionKind : std::int32_t {
  kShutDown = 1,
  kLogOff = 2,
  kRestart = 3,
  kForcedShutDown = 4,
  kSuspend = 5,
  kHibernate = 6,
  kLock = 7,
  kRunCommand = 8,
};

}  // namespace kestrune
