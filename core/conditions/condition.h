#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

// What a plan may wait for instead of a moment.
enum class ConditionKind {
  // A program has ended: one process, or every process of one name.
  kProgramEnds,
  // No keyboard or mouse input for some minutes.
  kUserAway,
  // Processor, network and disk below their limits for some minutes.
  kQuiet,
  // No media player of the session is playing.
  kPlaybackEnded,
};

// One thing awaited. A plan that waits for several waits until all of them
// hold at once.
struct Condition {
  ConditionKind kind = ConditionKind::kProgramEnds;
  // A program that ends: its process id, or else (0) every process whose
  // executable has this name.
  std::int64_t process_id = 0;
  std::string program_name;
  // Away and quiet: how long it must hold without a break.
  std::int32_t minutes = 0;
  // Quiet: the limits asked for; a limit not asked for is not watched.
  std::optional<double> cpu_percent;
  std::optional<double> network_kilobytes_per_second;
  std::optional<double> disk_megabytes_per_second;

  bool operator==(const Condition&) const = default;
};

using Conditions = std::vector<Condition>;

}  // namespace kestrune
