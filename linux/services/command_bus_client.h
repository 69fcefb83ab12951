#pragma once

#include <QDBusConnection>
#include <optional>

#include "core/commands/command_client.h"

namespace kestrune {

// Sends a command to the program running in this user's session, through its
// service on the session bus. "Not running" when no bus is there or the
// service's name has no owner.
class CommandBusClient : public CommandChannel {
 public:
  // `timeout_ms` bounds the wait for the program's answer.
  explicit CommandBusClient(QDBusConnection bus, int timeout_ms = 25000)
      : bus_(std::move(bus)), timeout_ms_(timeout_ms) {}

  std::optional<CommandReply> Send(const Request& request) override;

 private:
  QDBusConnection bus_;
  int timeout_ms_;
};

}  // namespace kestrune
