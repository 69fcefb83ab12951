#pragma once

namespace kestrune {

// The texts the program shows that are not captions of its controls, by what
// they say. One place, so that a translation replaces one table.
enum class Text {
  kIdle,
  kRunning,
  kConfirmExit,
  kTooShort,
  kExpired,
  kCountdownUntil,
  kCountdownRemain,
  kHours,
  kMinutes,
  kSeconds,
  kTrayTitle,
  kWarningBefore,
  kWarningAfter,
};

const char* UserText(Text id);

}  // namespace kestrune
