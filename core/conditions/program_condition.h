#pragma once

#include <string_view>

#include "core/conditions/condition.h"

namespace kestrune {

// The end of `program` as the user wrote it: digits alone are a process id,
// anything else an executable's name (so is "0", which no process has).
Condition ProgramEndsCondition(std::string_view program);

}  // namespace kestrune
