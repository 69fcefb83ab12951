/*
 * Turns comma lists of weekday names and ranges into a WeekdaySet and back, both directions going
 * through one name table whose positions count from Monday; one unreadable item rejects the whole
 * text.
 */
#include "core/base/weekday_set.h"

#include <array>
#include <cctype>

namespace kestrune {
namespace {

// Monday first, as the set numbers them.
constexpr std::array<const char*, 7> kDayNames = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};

std::chrono::weekday DayAt(unsigned index) {
  // std::chrono::weekday counts from Sunday as 0, so index 0 becomes 1 and index 6 becomes 0.
  return std::chrono::weekday(index == 6 ? 0 : index + 1);
}

std::optional<unsigned> DayIndex(std::string_view name) {
  if (name.size() != 3) return std::nullopt;
  for (unsigned i = 0; i < kDayNames.size(); ++i) {
    bool same = true;
    for (std::size_t c = 0; c < 3; ++c) {
      same = same && std::tolower(static_cast<unsigned char>(name[c])) == kDayNames[i][c];
    }
    if (same) return i;
  }
  return std::nullopt;
}

}  // namespace

std::optional<WeekdaySet> ParseWeekdays(std::string_view text) {
  if (text.empty()) return std::nullopt;
  WeekdaySet days = WeekdaySet::None();
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string_view item = text.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    const std::size_t dash = item.find('-');
    const auto first = DayIndex(item.substr(0, dash));
    if (!first) return std::nullopt;
    unsigned last = *first;
    if (dash != std::string_view::npos) {
      const auto end = DayIndex(item.substr(dash + 1));
      if (!end) return std::nullopt;
      last = *end;
    }
    // The test comes after the day is added, so a single day is added once and "fri-mon" walks 4,
    // 5, 6, 0.
    for (unsigned i = *first;; i = (i + 1) % 7) {
      days = days.With(DayAt(i));
      if (i == last) break;
    }
    if (comma == std::string_view::npos) break;
    // A trailing comma leaves start at the text's end, so the next item is empty and refused.
    start = comma + 1;
  }
  return days;
}

std::string WeekdaysText(WeekdaySet days) {
  std::string text;
  for (unsigned i = 0; i < kDayNames.size(); ++i) {
    if (!days.Has(DayAt(i))) continue;
    if (!text.empty()) text += ',';
    text += kDayNames[i];
  }
  return text;
}

}  // namespace kestrune
