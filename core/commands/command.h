#pragma once

#include <optional>
#include <string>
#include <variant>

#include "core/base/weekday_set.h"
#include "core/commands/values.h"
#include "core/conditions/condition.h"

namespace kestrune {

struct CountdownRequest {
  int minutes = 0;
  friend bool operator==(const CountdownRequest&, const CountdownRequest&) = default;
};

// Everything given must hold at once.
struct ConditionRequest {
  Conditions conditions;
  friend bool operator==(const ConditionRequest&, const ConditionRequest&) = default;
};

// Arm the schedule. Options left out keep what the program has set.
struct ArmCommand {
  std::variant<MomentRequest, CountdownRequest, ConditionRequest> when;
  std::optional<ActionKind> action;
  std::optional<bool> warn;
  std::optional<bool> repeat;
  // The days a repeated moment runs on.
  std::optional<WeekdaySet> days = std::nullopt;
  friend bool operator==(const ArmCommand&, const ArmCommand&) = default;
};

// Move an armed target later by `minutes`.
struct PostponeCommand {
  int minutes = 0;
  friend bool operator==(const PostponeCommand&, const PostponeCommand&) = default;
};

struct StopCommand {
  friend bool operator==(const StopCommand&, const StopCommand&) = default;
};

struct StatusCommand {
  bool json = false;
  friend bool operator==(const StatusCommand&, const StatusCommand&) = default;
};

// What a running program is asked to do.
using Request = std::variant<ArmCommand, PostponeCommand, StopCommand, StatusCommand>;

// A start with no command: the program as it always started.
struct NoCommand {
  friend bool operator==(const NoCommand&, const NoCommand&) = default;
};
struct HelpCommand {
  friend bool operator==(const HelpCommand&, const HelpCommand&) = default;
};
struct VersionCommand {
  friend bool operator==(const VersionCommand&, const VersionCommand&) = default;
};
// The one-line message names the argument and what is accepted.
struct UsageError {
  std::string message;
  friend bool operator==(const UsageError&, const UsageError&) = default;
};

using Command = std::variant<NoCommand, ArmCommand, PostponeCommand, StopCommand, StatusCommand,
                             HelpCommand, VersionCommand, UsageError>;

// The process's exit codes.
enum ExitCode : int {
  kExitOk = 0,
  kExitRefused = 1,  // the program refused; its message is the error text
  kExitBadInput = 2,
  kExitNotRunning = 3,
  kExitBusy = 4,  // the program runs but cannot take commands yet
};

}  // namespace kestrune
