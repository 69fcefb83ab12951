#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/date_time.h"
#include "core/commands/command.h"
#include "core/commands/values.h"
#include "core/conditions/condition_progress.h"

namespace kestrune {

// What a command's process prints and exits with.
struct CommandReply {
  int exit_code = kExitOk;
  std::string text;

  static CommandReply Ok(std::string text) { return {kExitOk, std::move(text)}; }
  static CommandReply Refused(std::string text) { return {kExitRefused, std::move(text)}; }
  static CommandReply BadInput(std::string text) { return {kExitBadInput, std::move(text)}; }
  friend bool operator==(const CommandReply&, const CommandReply&) = default;
};

// An arm command with its moment resolved against the program's clock.
// Exactly one of `moment`, `minutes` and `conditions` is set; options left
// out keep what the program has set.
struct ArmOrder {
  std::optional<DateTime> moment;  // date mode: the local date and time
  std::optional<int> minutes;      // countdown mode
  std::optional<ActionKind> action;
  std::optional<bool> warn;
  std::optional<bool> repeat;
  std::optional<WeekdaySet> days = std::nullopt;
  // A condition plan: what it waits for, all at once.
  std::optional<Conditions> conditions = std::nullopt;
  friend bool operator==(const ArmOrder&, const ArmOrder&) = default;
};

// The running program's schedule as a command reports it.
struct StatusRecord {
  bool armed = false;
  // The action Start arms (the armed one while armed); null when the stored
  // kind names none.
  std::optional<ActionKind> action;
  // While armed: the local target and the local time's offset from UTC at
  // that moment, and the whole seconds left.
  DateTime target = 0;
  int utc_offset_minutes = 0;
  std::int64_t seconds_left = 0;
  bool warn = false;
  bool repeat = false;
  WeekdaySet days = WeekdaySet::EveryDay();
  // The actions this computer lets a plan arm now, in the action table's order
  // (one that needs a password when it comes counts).
  std::vector<ActionKind> available;
  // The program's last outcome line, with its moment ("2026-12-15 23:30:00
  // request: shutdown"); empty before the first, or where none is kept.
  std::string last_outcome = std::string();
  // While a condition plan is armed: how far each of its conditions has
  // come. It has no target then.
  std::vector<ConditionProgress> conditions = {};
  // What the administrator's policy sets: the settings keys it locks and
  // those it only recommends (by their names in the settings file), and its
  // limits (none: no limit).
  struct Policy {
    std::vector<std::string> locked;
    std::vector<std::string> recommended;
    bool allow_stop = true;
    std::optional<int> max_postpones;
    std::optional<int> max_postpone_minutes;
    // For the armed occurrence.
    std::optional<int> postpones_left;
    bool require_warning = false;
    // The administrator's own plan is the one armed.
    bool plan = false;
    friend bool operator==(const Policy&, const Policy&) = default;
  } policy = Policy();
  friend bool operator==(const StatusRecord&, const StatusRecord&) = default;
};

// The running program, as commands drive it. Each call runs on the program's
// GUI thread and does what the equivalent clicks and typing would do; a
// refusal comes back as CommandReply::Refused with the program's message.
class CommandTarget {
 public:
  virtual ~CommandTarget() = default;
  virtual CommandReply Arm(const ArmOrder& order) = 0;
  virtual CommandReply Postpone(int minutes) = 0;
  virtual CommandReply Stop() = 0;
  virtual StatusRecord Status() = 0;
};

}  // namespace kestrune
