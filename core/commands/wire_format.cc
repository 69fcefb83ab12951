#include "core/commands/wire_format.h"

#include <utility>
#include <vector>

#include "core/commands/condition_options.h"

namespace kestrune {
namespace {

std::string OnOff(bool value) {
  return value ? "on" : "off";
}

std::optional<bool> ParseOnOff(std::string_view text) {
  if (text == "on") return true;
  if (text == "off") return false;
  return std::nullopt;
}

// Lines of "name value"; false when a line has no blank or does not end in "\n".
bool SplitFields(std::string_view body,
                 std::vector<std::pair<std::string_view, std::string_view>>& fields) {
  while (!body.empty()) {
    const std::size_t end = body.find('\n');
    if (end == std::string_view::npos) return false;
    const std::string_view line = body.substr(0, end);
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return false;
    // The name ends at the first blank, so a value may hold blanks itself: "at 2026-12-16
    // 23:30:00" gives "at" and "2026-12-16 23:30:00".
    fields.emplace_back(line.substr(0, blank), line.substr(blank + 1));
    body.remove_prefix(end + 1);
  }
  return true;
}

// Reads the fields of one verb; each may come once, in any order.
class FieldReader {
 public:
  explicit FieldReader(std::vector<std::pair<std::string_view, std::string_view>> fields)
      : fields_(std::move(fields)), used_(fields_.size(), false) {}

  // Scans to the end even after a match, to find duplicates. A duplicate reads as absent, but its
  // error is already recorded and outlasts the caller's own complaint: with "minutes" given twice,
  // the later Bad("minutes") changes nothing.
  std::optional<std::string_view> Take(std::string_view name) {
    std::optional<std::string_view> value;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      if (fields_[i].first != name) continue;
      if (value) {
        error_ = "field \"" + std::string(name) + "\" given twice";
        return std::nullopt;
      }
      value = fields_[i].second;
      used_[i] = true;
    }
    return value;
  }

  void Bad(std::string_view name) {
    Fail("field \"" + std::string(name) + "\" has a value not accepted");
  }
  void Fail(std::string error) {
    if (error_.empty()) error_ = std::move(error);
  }

  // The first fault, or an unknown field, or "" when all is well.
  std::string Error() const {
    // A recorded error comes before unknown fields, because a verb that gives up early leaves
    // later fields unasked, and these would wrongly look unknown.
    if (!error_.empty()) return error_;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      if (!used_[i]) return "unknown field \"" + std::string(fields_[i].first) + "\"";
    }
    return "";
  }

 private:
  // Must stay declared before used_, whose initializer takes its size from this member after the
  // move.
  std::vector<std::pair<std::string_view, std::string_view>> fields_;
  std::vector<bool> used_;
  std::string error_;
};

constexpr std::string_view kConditionFields[] = {
    kWhenExitsOption, kWhenIdleOption, kWhenQuietOption,        kCpuOption,
    kNetOption,       kDiskOption,     kWhenPlaybackEndsOption,
};

// The condition fields, none when the request has none.
std::optional<Conditions> ReadConditions(FieldReader& reader) {
  ConditionOptions options;
  for (const std::string_view name : kConditionFields) {
    const auto value = reader.Take(name);
    if (!value) continue;
    if (!ConditionOptionTakesValue(name) && value != "on") return reader.Bad(name), std::nullopt;
    if (options.Take(name, *value)) return reader.Bad(name), std::nullopt;
  }
  if (!options.Any()) return std::nullopt;
  auto finished = options.Finish(/*dashes=*/false);
  if (const auto* error = std::get_if<std::string>(&finished)) {
    return reader.Fail(*error), std::nullopt;
  }
  return std::get<Conditions>(std::move(finished));
}

std::optional<Request> ReadArm(FieldReader& reader) {
  ArmCommand arm;
  const auto at = reader.Take("at");
  const auto in = reader.Take("in");
  std::optional<Conditions> conditions = ReadConditions(reader);
  if (conditions && !at && !in) {
    arm.when = ConditionRequest{std::move(*conditions)};
  } else if (conditions) {
    return reader.Fail("the fields \"at\" and \"in\" take no condition fields"), std::nullopt;
  } else if (at && !in) {
    const auto moment = ParseMoment(*at);
    if (!moment) return reader.Bad("at"), std::nullopt;
    arm.when = *moment;
  } else if (in && !at) {
    const auto minutes = ParseMinutes(*in);
    if (!minutes) return reader.Bad("in"), std::nullopt;
    arm.when = CountdownRequest{*minutes};
  } else {
    return reader.Fail("an arm request needs one of the fields \"at\" and \"in\""), std::nullopt;
  }
  if (const auto action = reader.Take("action")) {
    arm.action = ActionFromName(*action);
    if (!arm.action) return reader.Bad("action"), std::nullopt;
  }
  if (const auto warn = reader.Take("warn")) {
    arm.warn = ParseOnOff(*warn);
    if (!arm.warn) return reader.Bad("warn"), std::nullopt;
  }
  if (const auto repeat = reader.Take("repeat")) {
    arm.repeat = ParseOnOff(*repeat);
    if (!arm.repeat) return reader.Bad("repeat"), std::nullopt;
  }
  if (const auto days = reader.Take("days")) {
    arm.days = ParseWeekdays(*days);
    if (!arm.days) return reader.Bad("days"), std::nullopt;
  }
  return arm;
}

std::optional<Request> ReadVerb(std::string_view verb, FieldReader& reader) {
  if (verb == "arm") return ReadArm(reader);
  if (verb == "postpone") {
    const auto text = reader.Take("minutes");
    // A missing field and a malformed number give the same error.
    const auto minutes = text ? ParseMinutes(*text) : std::nullopt;
    if (!minutes) return reader.Bad("minutes"), std::nullopt;
    return PostponeCommand{*minutes};
  }
  // Takes no field, so any that was sent stays unused and is reported by Error().
  if (verb == "stop") return StopCommand{};
  // The caller lets through these four verbs only.
  StatusCommand status;
  if (const auto json = reader.Take("json")) {
    const auto on = ParseOnOff(*json);
    if (!on) return reader.Bad("json"), std::nullopt;
    status.json = *on;
  }
  return status;
}

// Drops a trailing partial UTF-8 sequence, so a cut text stays readable.
std::string CutAtCharacter(std::string text, std::size_t limit) {
  if (text.size() <= limit) return text;
  // text[end] is the first byte to be dropped. If it is a continuation byte, the cut lies inside a
  // character, and the loop backs up to that character's first byte. With limit 4 and a two-byte
  // character at 3 and 4, end becomes 3.
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

}  // namespace

std::string EncodeRequest(const Request& request) {
  std::string bytes = kWireMagic;
  if (const auto* arm = std::get_if<ArmCommand>(&request)) {
    bytes += " arm\n";
    if (const auto* moment = std::get_if<MomentRequest>(&arm->when)) {
      bytes += "at " + MomentText(*moment) + "\n";
    } else if (const auto* countdown = std::get_if<CountdownRequest>(&arm->when)) {
      bytes += "in " + std::to_string(countdown->minutes) + "\n";
    } else {
      for (const auto& [name, value] :
           OptionsOfConditions(std::get<ConditionRequest>(arm->when).conditions)) {
        bytes += name + " " + (value.empty() ? "on" : value) + "\n";
      }
    }
    if (arm->action) bytes += "action " + std::string(ActionName(*arm->action)) + "\n";
    if (arm->warn) bytes += "warn " + OnOff(*arm->warn) + "\n";
    if (arm->repeat) bytes += "repeat " + OnOff(*arm->repeat) + "\n";
    if (arm->days) bytes += "days " + WeekdaysText(*arm->days) + "\n";
  } else if (const auto* postpone = std::get_if<PostponeCommand>(&request)) {
    bytes += " postpone\nminutes " + std::to_string(postpone->minutes) + "\n";
  } else if (std::holds_alternative<StopCommand>(request)) {
    bytes += " stop\n";
  } else {
    bytes += " status\njson " + OnOff(std::get<StatusCommand>(request).json) + "\n";
  }
  return bytes;
}

DecodedRequest DecodeRequest(std::string_view bytes) {
  if (bytes.size() > kMaxWireBytes) return {std::nullopt, "request too long"};
  // The blank belongs to the comparison; without it "kestrune/10" would match as well. As the
  // prefix holds no line end, a match also means that first_end lies behind it and the verb's
  // length cannot wrap around.
  const std::string magic = std::string(kWireMagic) + " ";
  const std::size_t first_end = bytes.find('\n');
  if (bytes.substr(0, magic.size()) != magic || first_end == std::string_view::npos) {
    return {std::nullopt, "not a request of this program's version"};
  }
  const std::string_view verb = bytes.substr(magic.size(), first_end - magic.size());
  if (verb != "arm" && verb != "postpone" && verb != "stop" && verb != "status") {
    return {std::nullopt, "unknown request \"" + std::string(verb) + "\""};
  }
  std::vector<std::pair<std::string_view, std::string_view>> fields;
  // For a request of one line this is the empty rest, which splits into no fields and succeeds.
  if (!SplitFields(bytes.substr(first_end + 1), fields)) {
    return {std::nullopt, "a field line is malformed"};
  }
  FieldReader reader(std::move(fields));
  std::optional<Request> request = ReadVerb(verb, reader);
  std::string error = reader.Error();
  if (!error.empty()) return {std::nullopt, error};
  return {std::move(request), ""};
}

std::string EncodeReply(const CommandReply& reply) {
  const std::string head =
      std::string(kWireMagic) + " reply " + std::to_string(reply.exit_code) + "\n";
  // The head counts towards the limit: "kestrune/1 reply 0\n" takes 19 bytes, which leaves 4077
  // for the text.
  return head + CutAtCharacter(reply.text, kMaxWireBytes - head.size());
}

std::optional<CommandReply> DecodeReply(std::string_view bytes) {
  const std::string head = std::string(kWireMagic) + " reply ";
  // The minimum length covers the digit and the line end, so both can be indexed below. With a
  // head of 17 bytes, the digit is at 17, the line end at 18 and the text starts at 19; an empty
  // text is accepted.
  if (bytes.size() > kMaxWireBytes || bytes.size() < head.size() + 2 ||
      bytes.substr(0, head.size()) != head || bytes[head.size() + 1] != '\n') {
    return std::nullopt;
  }
  const char code = bytes[head.size()];
  if (code < '0' || code > '3') return std::nullopt;
  return CommandReply{code - '0', std::string(bytes.substr(head.size() + 2))};
}

}  // namespace kestrune
