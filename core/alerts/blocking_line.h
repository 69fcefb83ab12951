#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/base/action_kind.h"
#include "core/base/action_table.h"
#include "core/base/user_texts.h"

namespace kestrune {

// One program that may block or delay the action, as the system names it.
struct Blocker {
  std::string who;
  std::string why;
};

// A number that names no kind (a hand-edited file) requests nothing.
BlockerScope BlockerScopeOf(ActionKind action);
// The forced shutdown goes through whatever blocks it.
bool OverridesBlockers(ActionKind action);

// The warning window's line: "Who: Why" entries joined by "; ", at most three,
// then "+N" for the rest; with `overridden`, " (将被强制关闭)" at the end.
// Empty when nobody blocks. Line breaks in the names become blanks and an
// overlong entry is cut, so the line stays one line.
std::string BlockingLine(std::span<const Blocker> blockers, bool overridden,
                         const UserTexts& texts);

// Asks the system who blocks an action. The answer may come later, on the GUI
// thread, and comes exactly once: a source that cannot ask answers with an
// empty list.
class BlockerSource {
 public:
  using Answer = std::function<void(std::vector<Blocker>)>;
  virtual ~BlockerSource() = default;
  virtual void Query(BlockerScope scope, Answer answer) = 0;
};

}  // namespace kestrune
