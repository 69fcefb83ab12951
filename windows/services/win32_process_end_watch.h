#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/conditions/condition_sources.h"
#include "windows/services/message_window.h"
#include "windows/services/running_processes.h"

namespace kestrune {

class ProcessWaitRegistry;
class ProgramNameWait;
struct Awaited;

// Tells when processes end. One process is awaited on its handle: the system
// signals it as the process ends, and a thread-pool wait posts that to the
// thread that made the watch, so nothing is polled. Every process of a name
// is awaited on the handles of those running, and the process list looked at
// again when they have all ended, as the system has no event for "the last
// one of a name". A process this user may not open is looked for in the
// process list once a second.
// The watch outlives the waits it gives.
class Win32ProcessEndWatch : public ProcessEndWatch {
 public:
  using ProcessList = std::function<std::optional<std::vector<RunningProcess>>()>;

  explicit Win32ProcessEndWatch(ProcessList list = SystemRunningProcesses);
  ~Win32ProcessEndWatch() override;
  Win32ProcessEndWatch(const Win32ProcessEndWatch&) = delete;
  Win32ProcessEndWatch& operator=(const Win32ProcessEndWatch&) = delete;

  std::unique_ptr<ProcessWait> WaitForProcess(std::int64_t process_id,
                                              std::function<void()> ended) override;
  std::unique_ptr<ProcessWait> WaitForProgram(const std::string& name,
                                              std::function<void()> ended) override;

 private:
  friend class ProgramNameWait;
  bool Handle(UINT message, WPARAM wparam);
  std::unique_ptr<ProcessWait> PollUntilGone(Awaited awaited, std::function<void()> ended);
  // Looks at the list once a second from now on, the first look a second away.
  std::unique_ptr<ProcessWait> StartPolling(Awaited awaited, std::function<void()> ended);
  std::unique_ptr<ProcessWait> PollForName(const std::wstring& name, std::function<void()> ended);

  ProcessList list_;
  std::shared_ptr<ProcessWaitRegistry> registry_;
  MessageWindow window_;
};

}  // namespace kestrune
