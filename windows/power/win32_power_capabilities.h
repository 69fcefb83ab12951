#pragma once

#include <functional>
#include <optional>

#include "core/power/power_capabilities.h"
#include "core/power/user_command.h"

namespace kestrune {

// The sleep states the machine offers, as its power capabilities say.
struct SleepStates {
  // S1, S2 or S3: what SetSuspendState(FALSE) asks for. A Modern Standby
  // machine has none of them.
  bool standby = false;
  // S4 with the hibernation file in place.
  bool hibernate = false;
};

// Standby and hibernation as the system reports them; the session-end
// requests and locking are always offered; a command when it can run.
class Win32PowerCapabilities : public PowerCapabilities {
 public:
  // None when the system could not be asked: every action then arms.
  using SleepStatesSource = std::function<std::optional<SleepStates>()>;
  explicit Win32PowerCapabilities(SleepStatesSource source, UserCommandSource command = {},
                                  ProgramLookup lookup = {})
      : source_(std::move(source)), command_(std::move(command)), lookup_(std::move(lookup)) {}
  Availability Of(ActionKind kind) override;

 private:
  SleepStatesSource source_;
  UserCommandSource command_;
  ProgramLookup lookup_;
};

// GetPwrCapabilities from powrprof, loaded at the first question.
std::optional<SleepStates> SystemSleepStates();

}  // namespace kestrune
