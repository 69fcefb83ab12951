#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/base/action_kind.h"
#include "core/base/date_time.h"

namespace kestrune {

// The kind a command-line name ("shutdown", ..., "hibernate") names.
std::optional<ActionKind> ActionFromName(std::string_view name);
// The command-line name of a kind; empty for a number that names no kind.
std::string_view ActionName(ActionKind kind);
// Every command-line name, in the order of the stored numbers, joined by
// `separator`, the last by `last_separator`.
std::string ActionNames(std::string_view separator, std::string_view last_separator);

// A moment as the user wrote it: a time of day alone (today or tomorrow, see
// ResolveMoment), or a full local date and time.
struct MomentRequest {
  std::optional<CivilDate> date;
  int hour = 0;
  int minute = 0;
  int second = 0;

  friend bool operator==(const MomentRequest& a, const MomentRequest& b) {
    return a.hour == b.hour && a.minute == b.minute && a.second == b.second &&
           a.date.has_value() == b.date.has_value() &&
           (!a.date || (a.date->year == b.date->year && a.date->month == b.date->month &&
                        a.date->day == b.date->day));
  }
};

// "HH:MM", "HH:MM:SS" (hour in one or two digits), or "YYYY-MM-DD" followed
// by a blank or "T" and such a time. No offset, no fraction: the program's
// moments are local wall-clock time in whole seconds.
std::optional<MomentRequest> ParseMoment(std::string_view text);
// "HH:MM:SS" or "YYYY-MM-DD HH:MM:SS"; ParseMoment reads it back unchanged.
std::string MomentText(const MomentRequest& moment);

// The minutes editor's bounds.
inline constexpr int kMinMinutes = 1;
inline constexpr int kMaxMinutes = 10000;
// Decimal digits only, kMinMinutes to kMaxMinutes.
std::optional<int> ParseMinutes(std::string_view text);

// What the error texts say is accepted.
inline constexpr const char* kAcceptedMoment =
    "HH:MM[:SS] or \"YYYY-MM-DD HH:MM[:SS]\" (or YYYY-MM-DDTHH:MM[:SS]), local time";
inline constexpr const char* kAcceptedMinutes = "whole minutes from 1 to 10000";
// "shutdown, logoff, ..., hibernate".
std::string AcceptedActions();

}  // namespace kestrune
