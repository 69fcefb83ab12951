/*
 * Turns the argument list into one command plus start options, in two passes. Run first hands the
 * arguments to Take, which checks each value and files it: a command goes through SetCommand, a
 * plain option through SetOnce, a condition option through TakeCondition. Combine then checks that
 * the pieces fit and copies the options into the command, which has to wait until the end because
 * options may come before or after the command they shape. The first failure stops the work and
 * becomes a UsageError.
 */
#include "core/commands/command_parser.h"

#include <cstdio>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "core/commands/condition_options.h"

namespace kestrune {
namespace {

// Take does not consult this list, which serves the unknown-option message alone, so an option
// added there has to be added here as well.
constexpr const char* kAcceptedOptions =
    "--at, --in, --action, --days, --warn, --no-warn, --repeat, --no-repeat, --postpone, --stop, "
    "--status, --json, --help, --version, --dry-run, --minimized, --when-exits, --when-idle, "
    "--when-quiet, --cpu, --net, --disk, --when-playback-ends, au";

// Control characters shown as \xNN, so the message stays on one line.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass unchanged, which keeps UTF-8 text whole; a line feed comes out as
    // \x0A.
    if (byte < 0x20 || byte == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

// The options that take no value, beside --dry-run and --minimized.
bool IsFlag(std::string_view name) {
  // Each name here but --version needs its own branch in Take, whose last one treats whatever is
  // left as --version.
  for (const char* flag : {"--warn", "--no-warn", "--repeat", "--no-repeat", "--json", "--stop",
                           "--status", "--help", "--version"}) {
    if (name == flag) return true;
  }
  return false;
}

// Collects what the arguments say, then checks how the pieces fit.
class Parser {
 public:
  // Holds a reference, and the names in given_ are views into the same strings, so the arguments
  // must outlive the parser.
  explicit Parser(const std::vector<std::string>& arguments) : arguments_(arguments) {}

  ParsedCommandLine Run() {
    ParsedCommandLine result;
    for (index_ = 0; index_ < arguments_.size() && !error_; ++index_) {
      Take(arguments_[index_], result.start);
    }
    if (!error_) Combine();
    result.command = error_ ? Command(UsageError{*error_}) : command_;
    return result;
  }

 private:
  void Fail(std::string message) {
    if (!error_) error_ = std::move(message);
  }

  void Take(std::string_view argument, StartOptions& start) {
    // Tested ahead of the dashes, since the check below drops without an error whatever lacks
    // them.
    if (IsAutoStartArgument(argument)) {
      start.auto_start = true;
      return;
    }
    if (argument.substr(0, 2) != "--") return;
    std::string_view name = argument;
    std::optional<std::string_view> inline_value;
    // Splits at the first equals sign, so a value may hold more of them; "--at=" gives an empty
    // value, which still counts as given and keeps Value from taking the next argument.
    if (const std::size_t equals = argument.find('='); equals != std::string_view::npos) {
      name = argument.substr(0, equals);
      inline_value = argument.substr(equals + 1);
    }

    if (name == "--dry-run" || name == "--minimized") {
      if (inline_value) return Fail(std::string(name) + " takes no value");
      (name == "--dry-run" ? start.dry_run : start.minimized) = true;
    } else if (name == "--at") {
      if (const auto value = Value(name, inline_value, kAcceptedMoment)) {
        if (const auto moment = ParseMoment(*value)) {
          SetCommand(name, ArmCommand{*moment, {}, {}, {}});
        } else {
          Fail("--at: " + Quoted(*value) + " is not a moment; accepted: " + kAcceptedMoment);
        }
      }
    } else if (name == "--in" || name == "--postpone") {
      if (const auto value = Value(name, inline_value, kAcceptedMinutes)) {
        if (const auto minutes = ParseMinutes(*value)) {
          if (name == "--in") {
            SetCommand(name, ArmCommand{CountdownRequest{*minutes}, {}, {}, {}});
          } else {
            SetCommand(name, PostponeCommand{*minutes});
          }
        } else {
          Fail(std::string(name) + ": " + Quoted(*value) +
               " is not accepted; accepted: " + kAcceptedMinutes);
        }
      }
    } else if (name == "--action") {
      if (const auto value = Value(name, inline_value, AcceptedActions())) {
        if (const auto kind = ActionFromName(*value)) {
          SetOnce(name, action_, *kind);
        } else {
          Fail("--action: " + Quoted(*value) + " is not accepted; accepted: " + AcceptedActions());
        }
      }
    } else if (name == "--days") {
      if (const auto value = Value(name, inline_value, kAcceptedDays)) {
        if (const auto days = ParseWeekdays(*value)) {
          SetOnce(name, days_, *days);
        } else {
          Fail("--days: " + Quoted(*value) + " is not accepted; accepted: " + kAcceptedDays);
        }
      }
    } else if (name.size() > 2 && IsConditionOption(name.substr(2))) {
      TakeCondition(name, inline_value);
    } else if (!IsFlag(name)) {
      Fail("unknown option " + Quoted(name) + "; accepted: " + kAcceptedOptions);
    } else if (inline_value) {
      Fail(std::string(name) + " takes no value");
    } else if (name == "--warn" || name == "--no-warn") {
      // Both spellings share one slot, so --warn followed by --no-warn is reported as a conflict
      // instead of the later one winning.
      SetOnce(name, warn_, name == "--warn");
    } else if (name == "--repeat" || name == "--no-repeat") {
      SetOnce(name, repeat_, name == "--repeat");
    } else if (name == "--json") {
      SetOnce(name, json_, true);
    } else if (name == "--stop") {
      SetCommand(name, StopCommand{});
    } else if (name == "--status") {
      SetCommand(name, StatusCommand{});
    } else if (name == "--help") {
      SetCommand(name, HelpCommand{});
    } else {
      SetCommand(name, VersionCommand{});
    }
  }

  // The options of a condition plan: the first makes the command an arming,
  // the others add to it.
  void TakeCondition(std::string_view name, std::optional<std::string_view> inline_value) {
    const std::string_view option = name.substr(2);
    // The insertion fails for a name already present, which catches a repeat before its value is
    // read.
    if (!conditions_given_.insert(std::string(option)).second) {
      return Fail(std::string(name) + " given twice; give it once");
    }
    std::string_view value;
    if (ConditionOptionTakesValue(option)) {
      const auto given = Value(name, inline_value, AcceptedConditionValue(option));
      if (!given) return;
      value = *given;
    } else if (inline_value) {
      return Fail(std::string(name) + " takes no value");
    }
    if (const auto error = conditions_.Take(option, value)) {
      return Fail(std::string(name) + ": " + *error);
    }
    // Only the first condition option claims the command; a second claim, by --cpu after
    // --when-quiet, would be refused as a clash. The empty request holds the place until Combine
    // puts in the finished conditions.
    if (!conditions_command_) {
      conditions_command_ = true;
      SetCommand(name, ArmCommand{ConditionRequest{}, {}, {}, {}});
    }
  }

  // The value in "--name=value" or in the next argument.
  std::optional<std::string_view> Value(std::string_view name,
                                        std::optional<std::string_view> inline_value,
                                        std::string_view accepted) {
    if (inline_value) return inline_value;
    // Stepping the index here makes Run's loop go on after the value instead of reading it as an
    // option.
    if (index_ + 1 < arguments_.size()) return arguments_[++index_];
    Fail(std::string(name) + " needs a value: " + std::string(accepted));
    return std::nullopt;
  }

  template <typename T>
  void SetOnce(std::string_view name, std::optional<T>& slot, T value) {
    // Slots of different types are told apart by address. A second use leaves the first value in
    // place and fails: the same name means a repeat, another name a contradiction.
    for (const auto& [given_slot, given_name] : given_) {
      if (given_slot != &slot) continue;
      if (given_name == name) return Fail(std::string(name) + " given twice; give it once");
      return Fail(std::string(name) + " cannot be combined with " + std::string(given_name));
    }
    slot = value;
    given_.emplace_back(&slot, name);
  }

  void SetCommand(std::string_view name, Command command) {
    // A non-empty name marks the command as taken, so --at after --in fails, and so does --at
    // after --at.
    if (!command_name_.empty()) {
      Fail(std::string(name) + " cannot be combined with " + command_name_ +
           "; give one of --at, --in, --postpone, --stop, --status, --help, --version");
      return;
    }
    command_name_ = name;
    command_ = std::move(command);
  }

  // Options that only shape one command, given without it.
  void Combine() {
    // Null unless the command arms something; otherwise it points into command_, so the writes
    // below change the result itself.
    auto* arm = std::get_if<ArmCommand>(&command_);
    if (arm && conditions_command_) {
      auto finished = conditions_.Finish(/*dashes=*/true);
      if (const auto* error = std::get_if<std::string>(&finished)) return Fail(*error);
      arm->when = ConditionRequest{std::get<Conditions>(std::move(finished))};
    }
    const bool at = arm && std::holds_alternative<MomentRequest>(arm->when);
    if (!arm) {
      for (const auto& [slot, name] : given_) {
        // --json is passed over here because its own check below names --status, the option it
        // needs.
        if (slot != &json_) return Fail(std::string(name) + " needs --at or --in");
      }
    } else if (repeat_ && *repeat_ && !at) {
      // A countdown with --no-repeat passes; only a repeat that is switched on needs a moment.
      return Fail("--repeat needs --at");
    } else if (days_ && !(repeat_ && *repeat_)) {
      // Days mean nothing to a one-off moment or a countdown: say so rather
      // than arm something other than what was asked.
      return Fail("--days needs --at and --repeat");
    }
    if (auto* status = std::get_if<StatusCommand>(&command_)) {
      status->json = json_.value_or(false);
    } else if (json_) {
      return Fail("--json needs --status");
    }
    if (arm) {
      // An option not given stays empty in the command, distinct from one given as off: without
      // either spelling warn is unset, while --no-warn makes it false.
      arm->action = action_;
      arm->warn = warn_;
      arm->repeat = repeat_;
      arm->days = days_;
    }
  }

  const std::vector<std::string>& arguments_;
  std::size_t index_ = 0;
  std::optional<std::string> error_;
  Command command_ = NoCommand{};
  std::string command_name_;
  std::optional<ActionKind> action_;
  std::optional<bool> warn_;
  std::optional<bool> repeat_;
  std::optional<WeekdaySet> days_;
  std::optional<bool> json_;
  ConditionOptions conditions_;
  std::set<std::string> conditions_given_;
  bool conditions_command_ = false;
  // Which option filled which slot, in the order given, for the messages.
  std::vector<std::pair<const void*, std::string_view>> given_;
};

}  // namespace

bool IsAutoStartArgument(std::string_view argument) {
  std::string lowered(argument);
  for (char& c : lowered) {
    // Lowers ASCII letters by hand, so the result does not depend on the locale; other bytes must
    // match exactly.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered == kAutoStartArgument;
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  return Parser(arguments).Run();
}

}  // namespace kestrune
