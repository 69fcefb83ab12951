#include "core/settings/policy_keys.h"

#include "core/settings/ini_file.h"

namespace kestrune {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// "7:00", "07:00" and "23:59"; nothing else, so that a locale's "7:00 PM"
// is refused rather than read as morning.
std::optional<std::int32_t> MinutesOfDay(const std::string& text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || colon > 2 || text.size() != colon + 3) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i != colon && !IsDigit(text[i])) return std::nullopt;
  }
  const int hours = std::stoi(text.substr(0, colon));
  const int minutes = std::stoi(text.substr(colon + 1));
  if (hours > 23 || minutes > 59) return std::nullopt;
  return hours * 60 + minutes;
}

}  // namespace

std::span<const PolicyKeyEntry> PolicyKeys() {
  return kPolicyTable;
}

std::optional<PolicyKey> FindPolicyKey(const std::string& name) {
  for (const PolicyKeyEntry& row : kPolicyTable) {
    if (settings_table_detail::SameName(row.key, name.c_str())) return row.id;
  }
  return std::nullopt;
}

std::optional<std::int32_t> ReadPolicyNumber(PolicyKey key, const std::string& text) {
  const PolicyKeyEntry& row = PolicyKeyOf(key);
  if (row.type == PolicyKeyType::kTimeOfDay) return MinutesOfDay(text);
  // Two fallbacks tell a value that does not read from one that reads as
  // either of them.
  const std::int32_t low_fallback = ParseProfileInteger(text, 0);
  const std::int32_t high_fallback = ParseProfileInteger(text, 1);
  if (low_fallback != high_fallback) return std::nullopt;
  if (low_fallback < row.lowest || low_fallback > row.highest) return std::nullopt;
  return low_fallback;
}

}  // namespace kestrune
