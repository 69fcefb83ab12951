#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/conditions/condition.h"

namespace kestrune {

// What the program knows about one kind of condition.
struct ConditionKindEntry {
  ConditionKind kind;
  // Its bit in the stored WaitFor mask.
  std::int32_t stored_bit;
  // Its name in the request format and the status reply.
  std::string_view wire_name;
};

// In the order of the stored bits.
inline constexpr ConditionKindEntry kConditionKinds[] = {
    {ConditionKind::kProgramEnds, 1, "program-ends"},
    {ConditionKind::kUserAway, 2, "user-away"},
    {ConditionKind::kQuiet, 4, "quiet"},
    {ConditionKind::kPlaybackEnded, 8, "playback-ended"},
};

constexpr const ConditionKindEntry& ConditionKindOf(ConditionKind kind) {
  for (const ConditionKindEntry& entry : kConditionKinds) {
    if (entry.kind == kind) return entry;
  }
  return kConditionKinds[0];
}

// Every kind has its row, and the bits are distinct single bits.
constexpr bool IsCompleteConditionKindTable() {
  std::int32_t seen = 0;
  int index = 0;
  for (const ConditionKindEntry& entry : kConditionKinds) {
    if (static_cast<int>(entry.kind) != index++) return false;
    if (entry.stored_bit <= 0 || (entry.stored_bit & (entry.stored_bit - 1)) != 0) return false;
    if ((seen & entry.stored_bit) != 0) return false;
    seen |= entry.stored_bit;
  }
  return index == static_cast<int>(ConditionKind::kPlaybackEnded) + 1;
}
static_assert(IsCompleteConditionKindTable());

}  // namespace kestrune
