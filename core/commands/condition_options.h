#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/conditions/condition.h"

namespace kestrune {

// The options that make a condition plan, by the names the command line
// (with "--"), the request format and the bus give them. Together they ask
// for every condition given at once.
inline constexpr std::string_view kWhenExitsOption = "when-exits";
inline constexpr std::string_view kWhenIdleOption = "when-idle";
inline constexpr std::string_view kWhenQuietOption = "when-quiet";
inline constexpr std::string_view kCpuOption = "cpu";
inline constexpr std::string_view kNetOption = "net";
inline constexpr std::string_view kDiskOption = "disk";
inline constexpr std::string_view kWhenPlaybackEndsOption = "when-playback-ends";

// One of the names above.
bool IsConditionOption(std::string_view name);
// All but the playback option take a value.
bool ConditionOptionTakesValue(std::string_view name);
// What the option's value may be, for the messages.
std::string AcceptedConditionValue(std::string_view name);

// Collects the options one by one, then makes the conditions of them.
class ConditionOptions {
 public:
  // Takes one option; for the playback option `value` is not read. The
  // message of a value that is not accepted says what is ("... is not
  // accepted; accepted: ..."), without the option's name in front.
  std::optional<std::string> Take(std::string_view name, std::string_view value);
  bool Any() const { return any_; }
  // The conditions, in the order of their kinds; or the message of options
  // that do not fit together, with "--" before the names when `dashes`.
  std::variant<Conditions, std::string> Finish(bool dashes) const;

 private:
  bool any_ = false;
  std::optional<Condition> program_;
  std::optional<int> idle_minutes_;
  std::optional<int> quiet_minutes_;
  std::optional<int> cpu_;
  std::optional<int> net_;
  std::optional<int> disk_;
  bool playback_ = false;
};

// The options that ask for `conditions`, as name and value; the playback
// option's value is empty.
std::vector<std::pair<std::string, std::string>> OptionsOfConditions(const Conditions& conditions);

}  // namespace kestrune
