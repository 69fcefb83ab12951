/*
 * Answers one pipe client at a time, with the work split between two threads. Start makes the
 * pipe, window and events and launches the worker; Work loops over clients, and ServeClient reads
 * a request, posts it to the window and waits until Serve has filled reply_ on the window's
 * thread. The worker touches neither request_ nor reply_ between the post and reply_ready_, so
 * they need no lock. Setting stop_ ends the worker's waits and then its loop.
 */
#include "windows/services/command_pipe_server.h"

#include "core/commands/command_target.h"
#include "core/commands/serve.h"
#include "core/commands/wire_format.h"

namespace kestrune {
namespace {

constexpr const wchar_t* kWindowClass = L"KestruneCommandPipe";
constexpr UINT kServeMessage = WM_APP + 1;
constexpr DWORD kRequestTimeoutMs = 5000;
constexpr DWORD kReplyTimeoutMs = 5000;
constexpr DWORD kHangUpTimeoutMs = 2000;

}  // namespace

CommandPipeServer::CommandPipeServer(std::wstring pipe_name, PipeSecurity& security,
                                     CommandTarget& target, const Clock& clock)
    : pipe_name_(std::move(pipe_name)), security_(security), target_(target), clock_(clock) {}

CommandPipeServer::~CommandPipeServer() {
  // The worker uses the pipe, window and events, so it must end before they go. This thread cannot
  // run Serve while it joins; stop_ is what frees a worker waiting for a reply.
  if (worker_.joinable()) {
    SetEvent(stop_);
    worker_.join();
  }
  if (pipe_ != INVALID_HANDLE_VALUE) CloseHandle(pipe_);
  window_.reset();
  if (stop_ != nullptr) CloseHandle(stop_);
  if (reply_ready_ != nullptr) CloseHandle(reply_ready_);
}

bool CommandPipeServer::Start() {
  if (worker_.joinable()) return true;
  SECURITY_ATTRIBUTES* attributes = security_.Attributes();
  if (attributes == nullptr) return false;
  // FILE_FLAG_FIRST_PIPE_INSTANCE makes the call fail when the name is taken, rather than add an
  // instance to another owner's pipe.
  pipe_ = CreateNamedPipeW(
      pipe_name_.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
      PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
      static_cast<DWORD>(kMaxWireBytes), static_cast<DWORD>(kMaxWireBytes), 0, attributes);
  if (pipe_ == INVALID_HANDLE_VALUE) return false;

  window_ = std::make_unique<MessageWindow>(kWindowClass, [this](UINT message, WPARAM, LPARAM) {
    if (message != kServeMessage) return false;
    Serve();
    return true;
  });
  // Manual reset: once set, it stays set for each later wait. reply_ready_ resets itself, so one
  // reply releases one wait.
  stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  reply_ready_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (window_->hwnd() == nullptr || stop_ == nullptr || reply_ready_ == nullptr) return false;
  worker_ = std::thread([this] { Work(); });
  return true;
}

void CommandPipeServer::Serve() {
  reply_ = ServeWire(request_, target_, clock_);
  SetEvent(reply_ready_);
}

bool CommandPipeServer::Finish(OVERLAPPED& io, DWORD timeout_ms, DWORD* bytes) {
  // With both signalled the lower index wins, so finished I/O counts even during a stop.
  const HANDLE waits[] = {io.hEvent, stop_};
  const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, timeout_ms);
  if (woke != WAIT_OBJECT_0) {
    CancelIo(pipe_);
    DWORD ignored = 0;
    GetOverlappedResult(pipe_, &io, &ignored, TRUE);  // the I/O may not outlive `io`
    return false;
  }
  return GetOverlappedResult(pipe_, &io, bytes, FALSE) != FALSE;
}

void CommandPipeServer::Work() {
  OVERLAPPED io = {};
  io.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (io.hEvent == nullptr) return;
  while (WaitForSingleObject(stop_, 0) != WAIT_OBJECT_0) {
    ResetEvent(io.hEvent);
    DWORD bytes = 0;
    bool connected = ConnectNamedPipe(pipe_, &io) != FALSE;
    const DWORD error = GetLastError();
    if (!connected && error == ERROR_IO_PENDING) {
      connected = Finish(io, INFINITE, &bytes);
    } else if (!connected && error == ERROR_PIPE_CONNECTED) {
      // The client came before ConnectNamedPipe was called, so no I/O is pending and there is
      // nothing to wait for.
      connected = true;
    }
    if (connected) ServeClient(io);
    // The single pipe instance can take the next client only after this.
    DisconnectNamedPipe(pipe_);
  }
  CloseHandle(io.hEvent);
}

void CommandPipeServer::ServeClient(OVERLAPPED& io) {
  std::string request(kMaxWireBytes, '\0');
  DWORD bytes = 0;
  ResetEvent(io.hEvent);
  bool read = ReadFile(pipe_, request.data(), static_cast<DWORD>(request.size()), &bytes, &io);
  DWORD error = GetLastError();
  if (!read && error == ERROR_IO_PENDING) {
    read = Finish(io, kRequestTimeoutMs, &bytes);
    error = GetLastError();
  }
  if (read) {
    request.resize(bytes);
    request_ = std::move(request);
    PostMessageW(window_->hwnd(), kServeMessage, 0, 0);
    const HANDLE waits[] = {reply_ready_, stop_};
    // The window's thread may be busy for any length of time, so only stop_ cuts this wait short.
    if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0) return;
  } else if (error == ERROR_MORE_DATA) {
    reply_ = EncodeReply(CommandReply::BadInput("request too long"));
  } else {
    return;
  }

  ResetEvent(io.hEvent);
  bool written = WriteFile(pipe_, reply_.data(), static_cast<DWORD>(reply_.size()), &bytes, &io);
  if (!written && GetLastError() == ERROR_IO_PENDING) written = Finish(io, kReplyTimeoutMs, &bytes);
  if (!written) return;
  // Disconnecting drops what the client has not read yet: wait for it to
  // hang up, reading away whatever else it sent (the rest of an overlong
  // request, say) meanwhile.
  const ULONGLONG give_up = GetTickCount64() + kHangUpTimeoutMs;
  char ignored[256];
  while (GetTickCount64() < give_up) {
    ResetEvent(io.hEvent);
    // A message longer than the buffer comes in pieces: 600 bytes take three reads, 256, 256 and
    // 88, the first two with ERROR_MORE_DATA.
    bool more = ReadFile(pipe_, ignored, sizeof ignored, &bytes, &io) != FALSE;
    DWORD error = GetLastError();
    if (!more && error == ERROR_IO_PENDING) {
      const ULONGLONG now = GetTickCount64();
      // The reads share one deadline: 1500 ms in, 500 are left. The clock may have passed it since
      // the loop's check, and the unsigned difference would then wrap.
      more = Finish(io, now < give_up ? static_cast<DWORD>(give_up - now) : 0, &bytes);
      error = GetLastError();
    }
    if (!more && error != ERROR_MORE_DATA) return;  // hung up, or time is up
  }
}

}  // namespace kestrune
