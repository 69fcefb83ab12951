#pragma once

#include <string>

#include "core/commands/command_client.h"

namespace kestrune {

// Sends a command to the program running in this logon session, through its
// command pipe. "Not running" when the pipe does not exist. A pipe that is
// not owned by this user is never written to.
class CommandPipeClient : public CommandChannel {
 public:
  explicit CommandPipeClient(std::wstring pipe_name, unsigned busy_wait_ms = 10000)
      : pipe_name_(std::move(pipe_name)), busy_wait_ms_(busy_wait_ms) {}

  std::optional<CommandReply> Send(const Request& request) override;

 private:
  std::wstring pipe_name_;
  unsigned busy_wait_ms_;
};

}  // namespace kestrune
