#include "core/power/power_capabilities.h"

namespace kestrune {
namespace {

// The refusal of each kind the system may not offer; logging off always can.
std::optional<Text> RefusalText(ActionKind kind) {
  switch (kind) {
    case ActionKind::kShutDown:
    case ActionKind::kForcedShutDown:
      return Text::kCannotShutDown;
    case ActionKind::kRestart:
      return Text::kCannotRestart;
    case ActionKind::kSuspend:
      return Text::kNoStandby;
    case ActionKind::kHibernate:
      return Text::kNoHibernation;
    case ActionKind::kLock:
      return Text::kCannotLock;
    case ActionKind::kRunCommand:
      return Text::kNoCommand;
    case ActionKind::kLogOff:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

ArmingNote NoteForArming(ActionKind kind, Availability availability) {
  switch (availability) {
    case Availability::kAvailable:
      return {};
    case Availability::kAfterPassword:
      return {false, Text::kPasswordAtMoment};
    case Availability::kUnavailable:
      if (const std::optional<Text> text = RefusalText(kind)) return {true, text};
      return {};
  }
  return {};
}

std::optional<Text> UnavailableHint(ActionKind kind) {
  switch (kind) {
    case ActionKind::kSuspend:
      return Text::kNoStandbyHint;
    case ActionKind::kHibernate:
      return Text::kNoHibernationHint;
    case ActionKind::kShutDown:
    case ActionKind::kForcedShutDown:
    case ActionKind::kRestart:
    case ActionKind::kLogOff:
    case ActionKind::kLock:
    case ActionKind::kRunCommand:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace kestrune
