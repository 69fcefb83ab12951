#pragma once

#include <span>

#include "core/base/action_kind.h"
#include "core/base/user_texts.h"
#include "core/controls/main_window_controls.h"
#include "core/power/power_requests.h"

namespace kestrune {

// Each kind of action with the radio button that picks it, the name the
// status bar and the countdown show, and the request it makes.
struct ActionEntry {
  ActionKind kind;
  RadioButton MainWindowControls::*button;
  Text name;
  void (PowerRequests::*request)();
};

// In the order of the stored numbers, 1 to 6.
std::span<const ActionEntry> ActionTable();
// Null for a number that names no kind.
const ActionEntry* FindAction(ActionKind kind);

}  // namespace kestrune
