#include "core/commands/status_text.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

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

std::string OnOff(bool value) {
  return value ? "on" : "off";
}

std::string ActionText(const StatusRecord& status) {
  return status.action ? std::string(ActionName(*status.action)) : std::string("none");
}

std::string OffsetText(int minutes, bool colon) {
  char buffer[16];
  const int magnitude = std::abs(minutes);
  std::snprintf(buffer, sizeof buffer, colon ? "%c%02d:%02d" : "%c%02d%02d",
                minutes < 0 ? '-' : '+', magnitude / 60 % 100, magnitude % 60);
  return buffer;
}

}  // namespace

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
  json += ",\"target\":";
  json += s.armed ? JsonString(IsoLocalTime(s.target, s.utc_offset_minutes)) : "null";
  json += ",\"seconds_left\":";
  json += s.armed ? std::to_string(s.seconds_left) : "null";
  json += ",\"warn\":" + JsonBool(s.warn) + ",\"repeat\":" + JsonBool(s.repeat);
  json += ",\"days\":[";
  const std::string days = WeekdaysText(s.days);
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
  json += "}";
  return json;
}

std::string StatusPlain(const StatusRecord& s) {
  std::string text = "armed: " + std::string(s.armed ? "yes" : "no") + "\n";
  text += "action: " + ActionText(s) + "\n";
  if (s.armed) {
    text += "target: " + IsoLocalTime(s.target, s.utc_offset_minutes, ' ') + "\n";
    text += "seconds left: " + std::to_string(s.seconds_left) + "\n";
  }
  text += "warning: " + OnOff(s.warn) + "\n";
  text += "repeat: " + OnOff(s.repeat);
  if (!s.last_outcome.empty()) text += "\nlast outcome: " + s.last_outcome;
  return text;
}

std::string StatusSummary(const StatusRecord& s) {
  if (!s.armed) return "not armed";
  return "armed: " + ActionText(s) + " at " + IsoLocalTime(s.target, s.utc_offset_minutes, ' ');
}

}  // namespace kestrune
