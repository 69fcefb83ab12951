#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "core/base/action_kind.h"
#include "core/base/user_texts.h"

namespace kestrune {

// Which of the system's locks an action is subject to.
enum class BlockerScope { kNone, kShutdown, kLogOff, kSleep };

// Everything the program knows about one kind of action, apart from the OS
// call each power back-end makes for it and the radio button that picks it.
struct ActionEntry {
  ActionKind kind;
  // The --action value, the status reply's name and the request format's word.
  std::string_view command_name;
  // The radio button's caption.
  Text button_caption;
  // What the status bar, the countdown and the notices call it.
  Text name;
  BlockerScope blockers;
  // Goes through whatever blocks it (the forced shutdown).
  bool overrides_blockers;
  // What the warning window says before and after the seconds left, and the
  // heads-up notice's body. Every action that ends the session or sleeps
  // asks to save files; "%1" stands for the program of the user's command.
  Text warning_before;
  Text warning_after;
  Text notice_body;
};

// In the order of the stored numbers, from 1 without gaps.
std::span<const ActionEntry> ActionTable();
// Null for a number that names no kind (a hand-edited settings file).
const ActionEntry* FindAction(ActionKind kind);
// The kind a stored number names; none for 0, negative or beyond the table.
std::optional<ActionKind> ActionFromStored(int stored);

}  // namespace kestrune
