#pragma once

#include <string>
#include <string_view>

#include "core/base/date_time.h"
#include "core/commands/command.h"
#include "core/commands/command_target.h"

namespace kestrune {

// Carries out one request on the running program: resolves an arm's moment
// against `clock`, calls the target, renders a status.
CommandReply Serve(const Request& request, CommandTarget& target, const Clock& clock);

// The same for a request in the wire format; the reply comes back encoded.
// A request that does not decode gets a bad-input reply and touches nothing.
std::string ServeWire(std::string_view request_bytes, CommandTarget& target, const Clock& clock);

}  // namespace kestrune
