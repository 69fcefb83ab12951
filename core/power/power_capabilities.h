#pragma once

#include <optional>

#include "core/base/action_kind.h"
#include "core/base/user_texts.h"

namespace kestrune {

// Whether this computer can carry out a kind of request, as the system says
// before any is made.
enum class Availability {
  kAvailable,
  // Allowed once the user gives a password when the request is made.
  kAfterPassword,
  // Not offered here (no such sleep state, turned off, or forbidden).
  kUnavailable,
};

// Asked at arming, so a plan the system cannot carry out is refused then and
// not discovered at its moment, perhaps in the night.
class PowerCapabilities {
 public:
  virtual ~PowerCapabilities() = default;
  virtual Availability Of(ActionKind kind) = 0;
};

// What an arming says about `availability`: a refusal, the note that a
// password will be asked, or nothing.
struct ArmingNote {
  bool refused = false;
  std::optional<Text> text;
};
ArmingNote NoteForArming(ActionKind kind, Availability availability);

// The hint of the radio button of a kind the computer does not offer, where
// there is more to say than that it is off.
std::optional<Text> UnavailableHint(ActionKind kind);

}  // namespace kestrune
