/*
 * Carries a request from its wire bytes to the running program and back. ServeWire decodes, hands
 * over to Serve and encodes the reply; Serve picks the one target call that fits the request.
 */
#include "core/commands/serve.h"

#include "core/commands/moment.h"
#include "core/commands/status_text.h"
#include "core/commands/wire_format.h"

namespace kestrune {

CommandReply Serve(const Request& request, CommandTarget& target, const Clock& clock) {
  if (const auto* arm = std::get_if<ArmCommand>(&request)) {
    // Filled by position, so the order of ArmOrder's fields matters. The moment and the minutes
    // start empty, and one branch below sets the order's only "when".
    ArmOrder order{{}, {}, arm->action, arm->warn, arm->repeat, arm->days};
    if (const auto* moment = std::get_if<MomentRequest>(&arm->when)) {
      order.moment = ResolveMoment(*moment, clock.Now());
    } else if (const auto* countdown = std::get_if<CountdownRequest>(&arm->when)) {
      order.minutes = countdown->minutes;
    } else {
      order.conditions = std::get<ConditionRequest>(arm->when).conditions;
    }
    return target.Arm(order);
  }
  if (const auto* postpone = std::get_if<PostponeCommand>(&request)) {
    return target.Postpone(postpone->minutes);
  }
  if (std::holds_alternative<StopCommand>(request)) return target.Stop();
  // Only a status request may be left here: std::get throws on any other kind.
  const StatusRecord status = target.Status();
  return CommandReply::Ok(std::get<StatusCommand>(request).json ? StatusJson(status)
                                                                : StatusPlain(status));
}

std::string ServeWire(std::string_view request_bytes, CommandTarget& target, const Clock& clock) {
  const DecodedRequest decoded = DecodeRequest(request_bytes);
  if (!decoded.request) return EncodeReply(CommandReply::BadInput(decoded.error));
  return EncodeReply(Serve(*decoded.request, target, clock));
}

}  // namespace kestrune
