/*
 * Carries one request to the running program and brings back its reply over a named pipe. Send
 * opens the pipe, waiting while it is busy, checks who owns it, switches to message reads, then
 * writes once and reads once. An empty optional means nobody is serving; other failures come back
 * as a refused reply with the reason.
 */
#include "windows/services/command_pipe_client.h"

#include <windows.h>

#include "core/commands/wire_format.h"
#include "windows/services/command_pipe_security.h"

namespace kestrune {
namespace {

// Closes the pipe on every return path of Send; copying is deleted because two owners would close
// it twice.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

CommandReply Failure(const std::string& what, DWORD error) {
  return CommandReply::Refused("the running program cannot be reached: " + what + " (error " +
                               std::to_string(error) + ")");
}

}  // namespace

std::optional<CommandReply> CommandPipeClient::Send(const Request& request) {
  HANDLE opened = INVALID_HANDLE_VALUE;
  while (true) {
    // FILE_WRITE_ATTRIBUTES is what allows the read mode to be set below. The identification level
    // lets the server learn who the client is but not act as that user.
    opened = CreateFileW(pipe_name_.c_str(), GENERIC_READ | GENERIC_WRITE | FILE_WRITE_ATTRIBUTES,
                         0, nullptr, OPEN_EXISTING, SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION,
                         nullptr);
    if (opened != INVALID_HANDLE_VALUE) break;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return std::nullopt;
    if (error != ERROR_PIPE_BUSY) return Failure("the pipe does not open", error);
    // Another client is being served.
    if (!WaitNamedPipeW(pipe_name_.c_str(), busy_wait_ms_)) {
      const DWORD wait_error = GetLastError();
      if (wait_error == ERROR_FILE_NOT_FOUND) return std::nullopt;
      return Failure("the pipe stays busy", wait_error);
    }
  }
  const Handle pipe(opened);
  if (!PipeOwnedByCurrentUser(pipe.get())) {
    return CommandReply::Refused("the command pipe is not this user's; not sent");
  }
  // A client's end opens in byte mode; message mode makes one read return exactly one reply.
  DWORD mode = PIPE_READMODE_MESSAGE;
  if (!SetNamedPipeHandleState(pipe.get(), &mode, nullptr, nullptr)) {
    return Failure("the pipe's mode", GetLastError());
  }
  const std::string bytes = EncodeRequest(request);
  DWORD count = 0;
  if (!WriteFile(pipe.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr) ||
      count != bytes.size()) {
    return Failure("the request was not sent", GetLastError());
  }
  std::string reply(kMaxWireBytes, '\0');
  if (!ReadFile(pipe.get(), reply.data(), static_cast<DWORD>(reply.size()), &count, nullptr)) {
    const DWORD error = GetLastError();
    // The program ended between the connection and the answer.
    if (error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED) return std::nullopt;
    return Failure("no answer", error);
  }
  reply.resize(count);
  // The reply was cut to the bytes received, so the decoder sees no zero padding.
  if (const auto decoded = DecodeReply(reply)) return decoded;
  return CommandReply::Refused("the running program's answer is not understood");
}

}  // namespace kestrune
