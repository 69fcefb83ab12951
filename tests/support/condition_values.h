/*
 * Builds Condition values for tests: each function starts from a default Condition and sets its
 * kind and the fields it is given, leaving the others at their defaults.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/conditions/condition.h"

namespace kestrune {

// The conditions the tests await, each with what it watches and no more.
inline Condition ProgramNamed(const std::string& name) {
  Condition c;
  c.kind = ConditionKind::kProgramEnds;
  c.program_name = name;
  return c;
}

// Has the same kind as ProgramNamed but fills process_id and leaves program_name at its default.
inline Condition Process(std::int64_t id) {
  Condition c;
  c.kind = ConditionKind::kProgramEnds;
  c.process_id = id;
  return c;
}

inline Condition Away(std::int32_t minutes) {
  Condition c;
  c.kind = ConditionKind::kUserAway;
  c.minutes = minutes;
  return c;
}

// A limit left out is not watched.
inline Condition Quiet(std::int32_t minutes, std::optional<double> cpu, std::optional<double> net,
                       std::optional<double> disk) {
  Condition c;
  c.kind = ConditionKind::kQuiet;
  c.minutes = minutes;
  c.cpu_percent = cpu;
  c.network_kilobytes_per_second = net;
  c.disk_megabytes_per_second = disk;
  return c;
}

// Passes nullopt for processor and disk, so the network limit, in kilobytes per second, is the
// only one set.
inline Condition QuietNetwork(std::int32_t minutes, double kilobytes) {
  return Quiet(minutes, std::nullopt, kilobytes, std::nullopt);
}

inline Condition Playback() {
  Condition c;
  c.kind = ConditionKind::kPlaybackEnded;
  return c;
}

}  // namespace kestrune
