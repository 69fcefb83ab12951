/*
 * Converts between the text of command values and their typed form: action names, moments and
 * minutes. The parsers accept a text only as a whole and answer anything else with null, leaving
 * the message to the caller. Action names come from the action table in both directions.
 */
#include "core/commands/values.h"

#include <cstdio>

#include "core/base/action_table.h"

namespace kestrune {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Exactly `count` digits at `pos`; advances past them.
bool ReadDigits(std::string_view text, std::size_t& pos, std::size_t count, int& value) {
  // On failure `pos` stays where it was, but `value` may hold part of a number, so callers must
  // drop the result.
  if (pos + count > text.size()) return false;
  value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (!IsDigit(c)) return false;
    value = value * 10 + (c - '0');
  }
  pos += count;
  return true;
}

bool ReadTime(std::string_view text, MomentRequest& moment) {
  std::size_t pos = 0;
  const std::size_t colon = text.find(':');
  // Allows one or two digits for the hour: "7:05" is read, "007:05" is not. A text without a colon
  // gives npos and fails here too.
  if (colon != 1 && colon != 2) return false;
  if (!ReadDigits(text, pos, colon, moment.hour)) return false;
  ++pos;
  if (!ReadDigits(text, pos, 2, moment.minute)) return false;
  moment.second = 0;
  if (pos < text.size()) {
    if (text[pos] != ':') return false;
    ++pos;
    if (!ReadDigits(text, pos, 2, moment.second)) return false;
  }
  // The test of `pos` refuses anything after the time, as in "07:05:00x".
  return pos == text.size() && moment.hour < 24 && moment.minute < 60 && moment.second < 60;
}

}  // namespace

std::optional<ActionKind> ActionFromName(std::string_view name) {
  for (const ActionEntry& action : ActionTable()) {
    if (action.command_name == name) return action.kind;
  }
  return std::nullopt;
}

std::string_view ActionName(ActionKind kind) {
  const ActionEntry* action = FindAction(kind);
  return action ? action->command_name : std::string_view();
}

std::string ActionNames(std::string_view separator, std::string_view last_separator) {
  const std::span<const ActionEntry> actions = ActionTable();
  std::string names;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    // The last separator goes before the final name only: three names with ", " and " or " give
    // "a, b or c".
    if (i > 0) names += i + 1 == actions.size() ? last_separator : separator;
    names += actions[i].command_name;
  }
  return names;
}

std::string AcceptedActions() {
  return ActionNames(", ", ", ");
}

std::optional<MomentRequest> ParseMoment(std::string_view text) {
  MomentRequest moment;
  // A date takes exactly 10 characters, so the separator is at 10. The size test also makes the
  // reads of both dashes below stay inside the text.
  if (text.size() > 10 && (text[10] == ' ' || text[10] == 'T')) {
    CivilDate date;
    std::size_t pos = 0;
    if (!ReadDigits(text, pos, 4, date.year) || text[pos++] != '-' ||
        !ReadDigits(text, pos, 2, date.month) || text[pos++] != '-' ||
        !ReadDigits(text, pos, 2, date.day) || !IsValidDate(date.year, date.month, date.day)) {
      return std::nullopt;
    }
    moment.date = date;
    text.remove_prefix(11);
  }
  if (!ReadTime(text, moment)) return std::nullopt;
  return moment;
}

// Writes two-digit hours and the seconds even when they were left out, a form ParseMoment reads
// back: "7:05" becomes "07:05:00".
std::string MomentText(const MomentRequest& moment) {
  char buffer[32];
  if (moment.date) {
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", moment.date->year,
                  moment.date->month, moment.date->day, moment.hour, moment.minute, moment.second);
  } else {
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", moment.hour, moment.minute,
                  moment.second);
  }
  return buffer;
}

std::optional<int> ParseMinutes(std::string_view text) {
  // More digits than the bound has can only be out of range (or zeros in
  // front, which no editor shows either).
  if (text.empty() || text.size() > 5) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < kMinMinutes || value > kMaxMinutes) return std::nullopt;
  return value;
}

}  // namespace kestrune
