/*
 * Renders a StatusRecord as JSON, as lines for people and as a one-line summary. The three forms
 * share WaitsForConditions to choose between a moment and a list of conditions, so they agree on
 * which kind of plan is armed. The JSON is put together by hand from small helpers that return
 * finished values, while the callers add names and commas; field order is therefore the order of
 * the appends.
 */
#include "core/commands/status_text.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/conditions/condition_kinds.h"

namespace kestrune {
namespace {

std::string JsonBool(bool value) {
  return value ? "true" : "false";
}

// Only for texts of this file, which hold nothing JSON would escape.
std::string JsonString(std::string_view text) {
  std::string quoted = "\"";
  quoted += text;
  quoted += '"';
  return quoted;
}

// Any text: the outcome lines carry the system's own error words.
std::string JsonText(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    // A backslash goes in front of these two; without it a quote in the text would end the JSON
    // string early.
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      quoted += escaped;
    } else {
      quoted += c;
    }
  }
  return quoted + '"';
}

// An unset limit is null, not 0, so a reader can tell "not watched" from a number. %g drops zeros
// at the end: 80.0 gives 80 and 12.5 stays 12.5.
std::string JsonNumber(std::optional<double> value) {
  if (!value) return "null";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", *value);
  return buffer;
}

// Each field after the kind brings its own comma in front, so a kind with nothing to add, such as
// playback, still gives valid JSON.
std::string ConditionJson(const ConditionProgress& p) {
  const Condition& c = p.condition;
  std::string json = "{\"kind\":" + JsonString(ConditionKindOf(c.kind).wire_name);
  switch (c.kind) {
    case ConditionKind::kProgramEnds:
      // A process id other than 0 decides which of the two fields is written; they do not appear
      // together.
      json += c.process_id != 0 ? ",\"process_id\":" + std::to_string(c.process_id)
                                : ",\"program\":" + JsonText(c.program_name);
      break;
    case ConditionKind::kUserAway:
      json += ",\"minutes\":" + std::to_string(c.minutes);
      break;
    case ConditionKind::kQuiet:
      json += ",\"minutes\":" + std::to_string(c.minutes);
      json += ",\"cpu_percent\":" + JsonNumber(c.cpu_percent);
      json += ",\"network_kbps\":" + JsonNumber(c.network_kilobytes_per_second);
      json += ",\"disk_mbps\":" + JsonNumber(c.disk_megabytes_per_second);
      break;
    case ConditionKind::kPlaybackEnded:
      break;
  }
  json += ",\"holds\":" + JsonBool(p.holds);
  json += ",\"held_seconds\":" + std::to_string(p.held_seconds);
  json += ",\"needed_seconds\":" + std::to_string(p.needed_seconds) + "}";
  return json;
}

// Lists just the limits that are set, as in "cpu < 10%, disk < 5 MB/s".
std::string Limits(const Condition& c) {
  std::string limits;
  auto add = [&limits](std::optional<double> limit, const char* name, const char* unit) {
    if (!limit) return;
    limits += (limits.empty() ? "" : ", ") + std::string(name) + " < " + JsonNumber(limit) + unit;
  };
  add(c.cpu_percent, "cpu", "%");
  add(c.network_kilobytes_per_second, "net", " KB/s");
  add(c.disk_megabytes_per_second, "disk", " MB/s");
  return limits;
}

// "firefox exits", "no input for 10 min", ...: what a condition waits for.
std::string ConditionPlain(const Condition& c) {
  switch (c.kind) {
    case ConditionKind::kProgramEnds:
      return c.process_id != 0 ? "process " + std::to_string(c.process_id) + " exits"
                               : c.program_name + " exits";
    case ConditionKind::kUserAway:
      return "no input for " + std::to_string(c.minutes) + " min";
    case ConditionKind::kQuiet:
      return "quiet for " + std::to_string(c.minutes) + " min (" + Limits(c) + ")";
    case ConditionKind::kPlaybackEnded:
      return "playback ends";
  }
  // Reached only by a value that none of the cases names.
  return {};
}

// Both tests count: a list of conditions means nothing while the plan is not armed, and an armed
// plan without conditions has a target moment.
bool WaitsForConditions(const StatusRecord& s) {
  return s.armed && !s.conditions.empty();
}

std::string OnOff(bool value) {
  return value ? "on" : "off";
}

std::string ActionText(const StatusRecord& status) {
  return status.action ? std::string(ActionName(*status.action)) : std::string("none");
}

// The sign is written apart from the digits because -30 / 60 is 0 and would lose it: -30 gives
// "-00:30" and 90 gives "+01:30". The % 100 holds the hours to two digits.
std::string OffsetText(int minutes, bool colon) {
  char buffer[16];
  const int magnitude = std::abs(minutes);
  std::snprintf(buffer, sizeof buffer, colon ? "%c%02d:%02d" : "%c%02d%02d",
                minutes < 0 ? '-' : '+', magnitude / 60 % 100, magnitude % 60);
  return buffer;
}

// An optional<int> matches this overload exactly, so whole numbers are written with all their
// digits and do not go through %g.
std::string JsonNumber(const std::optional<int>& value) {
  return value ? std::to_string(*value) : "null";
}

// The settings keys' names are the file's ASCII names.
std::string JsonNames(const std::vector<std::string>& names) {
  std::string json = "[";
  for (std::size_t i = 0; i < names.size(); ++i) json += (i == 0 ? "" : ",") + JsonString(names[i]);
  return json + "]";
}

std::string PolicyJson(const StatusRecord::Policy& p) {
  return "{\"locked\":" + JsonNames(p.locked) + ",\"recommended\":" + JsonNames(p.recommended) +
         ",\"allow_stop\":" + JsonBool(p.allow_stop) +
         ",\"max_postpones\":" + JsonNumber(p.max_postpones) +
         ",\"max_postpone_minutes\":" + JsonNumber(p.max_postpone_minutes) +
         ",\"postpones_left\":" + JsonNumber(p.postpones_left) +
         ",\"require_warning\":" + JsonBool(p.require_warning) + ",\"plan\":" + JsonBool(p.plan) +
         "}";
}

}  // namespace

// The value is already local time: the offset is only written behind it, not added to it.
std::string IsoLocalTime(DateTime value, int utc_offset_minutes, char separator) {
  const CivilDate date = DecodeDate(value);
  const CivilTime time = DecodeTime(value);
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d%c%02d:%02d:%02d", date.year, date.month,
                date.day, separator, time.hour, time.minute, time.second);
  std::string text = buffer;
  text += OffsetText(utc_offset_minutes, true);
  return text;
}

std::string StatusJson(const StatusRecord& s) {
  std::string json = "{\"armed\":" + JsonBool(s.armed) + ",\"action\":";
  json += s.action ? JsonString(ActionName(*s.action)) : "null";
  // The target and the seconds left mean something only for a plan armed for a moment; in other
  // states both fields stay in the JSON as null, so the set of names does not change.
  const bool moment = s.armed && !WaitsForConditions(s);
  json += ",\"target\":";
  json += moment ? JsonString(IsoLocalTime(s.target, s.utc_offset_minutes)) : "null";
  json += ",\"seconds_left\":";
  json += moment ? std::to_string(s.seconds_left) : "null";
  json += ",\"warn\":" + JsonBool(s.warn) + ",\"repeat\":" + JsonBool(s.repeat);
  json += ",\"days\":[";
  const std::string days = WeekdaysText(s.days);
  // Cuts the text at fixed places, three letters and one separator: "mon,wed,fri" is read at 0, 4
  // and 8. This needs a list of three-letter names; a range such as "mon-fri" would lose the days
  // between. An empty text gives [].
  for (std::size_t start = 0; start < days.size(); start += 4) {
    if (start > 0) json += ',';
    json += JsonString(days.substr(start, 3));
  }
  json += "]";
  json += ",\"available\":[";
  for (std::size_t i = 0; i < s.available.size(); ++i)
    json += (i == 0 ? "" : ",") + JsonString(ActionName(s.available[i]));
  json += "],\"last_outcome\":";
  json += s.last_outcome.empty() ? "null" : JsonText(s.last_outcome);
  json += ",\"condition\":";
  if (WaitsForConditions(s)) {
    // The plan is met only when each condition is, so one that is not turns this false for good.
    // The list is not empty here, so the starting value is not reported untested.
    bool met = true;
    std::string all;
    for (const ConditionProgress& p : s.conditions) {
      met = met && p.Met();
      all += (all.empty() ? "" : ",") + ConditionJson(p);
    }
    json += "{\"met\":" + JsonBool(met) + ",\"all\":[" + all + "]}";
  } else {
    json += "null";
  }
  json += ",\"policy\":" + PolicyJson(s.policy) + "}";
  return json;
}

std::string StatusPlain(const StatusRecord& s) {
  std::string text = "armed: " + std::string(s.armed ? "yes" : "no") + "\n";
  text += "action: " + ActionText(s) + "\n";
  if (WaitsForConditions(s)) {
    for (const ConditionProgress& p : s.conditions) {
      text += "condition: " + ConditionPlain(p.condition) + ", held " +
              std::to_string(p.held_seconds) + " of " + std::to_string(p.needed_seconds) + " s\n";
    }
  } else if (s.armed) {
    text += "target: " + IsoLocalTime(s.target, s.utc_offset_minutes, ' ') + "\n";
    text += "seconds left: " + std::to_string(s.seconds_left) + "\n";
  }
  text += "warning: " + OnOff(s.warn) + "\n";
  // The text ends without a line break, so the outcome line brings its own in front.
  text += "repeat: " + OnOff(s.repeat);
  if (!s.last_outcome.empty()) text += "\nlast outcome: " + s.last_outcome;
  return text;
}

std::string AwaitedText(const std::vector<ConditionProgress>& conditions) {
  std::string text;
  for (const ConditionProgress& p : conditions)
    text += (text.empty() ? "" : " and ") + ConditionPlain(p.condition);
  return text;
}

std::string StatusSummary(const StatusRecord& s) {
  if (!s.armed) return "not armed";
  // Must come before the line below: a condition plan has no target to print.
  if (WaitsForConditions(s))
    return "armed: " + ActionText(s) + " when " + AwaitedText(s.conditions);
  return "armed: " + ActionText(s) + " at " + IsoLocalTime(s.target, s.utc_offset_minutes, ' ');
}

}  // namespace kestrune
