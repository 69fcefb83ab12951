#pragma once

#include <string>

#include "core/base/action_kind.h"
#include "core/base/user_texts.h"

namespace kestrune {

// What the warning window and the heads-up notice say of the armed action.
struct ActionWords {
  // The warning's line is `warning_before`, the seconds left, `warning_after`.
  std::string warning_before;
  std::string warning_after;
  std::string notice_body;
};

// The words of `kind` as its row in the action table names them, with the
// command's program (`program`, as ShownProgramName gives it) filled in. A
// number that names no kind gets the words the warning has always had.
ActionWords WordsOf(ActionKind kind, const std::string& program, const UserTexts& texts);

}  // namespace kestrune
