#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/commands/command.h"
#include "core/commands/command_target.h"

namespace kestrune {

// The text a command travels in between two processes of one user, and its
// reply. A request:
//
//   kestrune/1 arm            first line: format and version, then the verb
//   at 2026-12-16 23:30:00    (arm) "at MOMENT" or "in MINUTES"
//   action suspend            (arm, optional) an action name
//   warn on                   (arm, optional) on or off
//   repeat off                (arm, optional) on or off
//   days mon,tue,fri          (arm, optional) the days, as --days takes them
//
// or, for a plan that waits for conditions, in place of "at" and "in" one or
// more of the command line's condition options by their names without "--":
//
//   when-exits firefox        a process id or an executable's name
//   when-idle 10              minutes without input
//   when-quiet 10             minutes quiet, with one or more limits:
//   cpu 5                     percent
//   net 50                    KB/s
//   disk 2                    MB/s
//   when-playback-ends on
//
// with verbs arm, postpone ("minutes N"), stop and status ("json on|off");
// every line ends in "\n", no field twice, no other fields. A reply:
//
//   kestrune/1 reply 0        first line: the exit code, 0 to 3
//   ...                       the rest, to the end, is the text to print
//
// Neither may be longer than kMaxWireBytes; a reader reads no further.
inline constexpr std::size_t kMaxWireBytes = 4096;
inline constexpr const char* kWireMagic = "kestrune/1";

std::string EncodeRequest(const Request& request);

struct DecodedRequest {
  std::optional<Request> request;
  std::string error;  // why there is none, one line
};
DecodedRequest DecodeRequest(std::string_view bytes);

// A text too long for the limit is cut at a character boundary.
std::string EncodeReply(const CommandReply& reply);
std::optional<CommandReply> DecodeReply(std::string_view bytes);

}  // namespace kestrune
