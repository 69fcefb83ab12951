#include "core/schedule/countdown_line.h"

#include <cstdint>

#include "core/base/user_texts.h"

namespace kestrune {
namespace {

// The low 32 bits, as the countdown line computes in 32-bit arithmetic.
std::uint32_t Low32(std::int64_t value) {
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(value));
}

}  // namespace

std::string CountdownLine(DateTime now, DateTime target, const std::string& action_name,
                          const UserTexts& texts) {
  // Unsigned arithmetic wraps the way 32-bit registers do, without overflow.
  const std::uint32_t hours = Low32(WholeHoursBetween(now, target));
  const std::uint32_t minutes = Low32(WholeMinutesBetween(now, target)) - 60u * hours;
  const std::uint32_t seconds =
      Low32(WholeSecondsBetween(now, target)) - 3600u * hours - 60u * minutes;
  return FillIn(texts[Text::kCountdownLine],
                {action_name, std::to_string(static_cast<std::int32_t>(hours)),
                 std::to_string(static_cast<std::int32_t>(minutes)),
                 std::to_string(static_cast<std::int32_t>(seconds))});
}

}  // namespace kestrune
