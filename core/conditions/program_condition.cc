#include "core/conditions/program_condition.h"

#include <charconv>

namespace kestrune {

Condition ProgramEndsCondition(std::string_view program) {
  Condition condition;
  condition.kind = ConditionKind::kProgramEnds;
  std::int64_t id = 0;
  const char* end = program.data() + program.size();
  const auto [stop, error] = std::from_chars(program.data(), end, id);
  const bool digits = !program.empty() && program[0] >= '0' && program[0] <= '9';
  if (digits && error == std::errc() && stop == end && id > 0) {
    condition.process_id = id;
  } else {
    condition.program_name = std::string(program);
  }
  return condition;
}

}  // namespace kestrune
