#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <thread>

#include "core/base/date_time.h"
#include "core/commands/command_target.h"
#include "windows/services/command_pipe_security.h"
#include "windows/services/message_window.h"

namespace kestrune {

// Serves commands from other processes of this user on the session's command
// pipe. A small worker thread waits for a client and reads its request, then
// posts it to a message-only window and waits: the request is carried out
// in that window's procedure, on the GUI thread, between the program's other
// messages, like a click. The worker writes the reply and waits for the next
// client. One client at a time; a client that sends nothing within a few
// seconds is dropped.
class CommandPipeServer {
 public:
  // Build on the GUI thread, and end there: the window belongs to it.
  CommandPipeServer(std::wstring pipe_name, PipeSecurity& security, CommandTarget& target,
                    const Clock& clock);
  ~CommandPipeServer();
  CommandPipeServer(const CommandPipeServer&) = delete;
  CommandPipeServer& operator=(const CommandPipeServer&) = delete;

  // Makes the pipe and starts serving. False when the pipe exists already
  // (another program, or anyone who made it first, has it) or cannot be made.
  bool Start();

 private:
  // On the GUI thread: carries out the request the worker posted.
  void Serve();
  void Work();
  void ServeClient(OVERLAPPED& io);
  // Waits for `io`'s event; false on stop or after `timeout_ms`, the I/O then cancelled.
  bool Finish(OVERLAPPED& io, DWORD timeout_ms, DWORD* bytes);

  std::wstring pipe_name_;
  PipeSecurity& security_;
  CommandTarget& target_;
  const Clock& clock_;
  std::unique_ptr<MessageWindow> window_;
  HANDLE pipe_ = INVALID_HANDLE_VALUE;
  HANDLE stop_ = nullptr;
  HANDLE reply_ready_ = nullptr;
  std::thread worker_;
  // Handed between the threads: the request before the post, the reply
  // before reply_ready_ is set.
  std::string request_;
  std::string reply_;
};

}  // namespace kestrune
