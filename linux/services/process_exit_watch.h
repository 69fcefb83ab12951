#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

#include "core/conditions/condition_sources.h"
#include "os/posix/process_table.h"

namespace kestrune {

// Hears a process end from the kernel: a pidfd turns readable the moment the
// process exits, zombie or not, and Qt's loop watches it like a socket. A
// kernel without pidfds (before 5.3) is asked once a second instead. Programs
// watched by name are looked up in /proc, at most once a second, and then
// heard through their pidfds: the table is read again only when every
// process found has ended, to see whether others of the name have started.
class ProcessExitWatch : public ProcessEndWatch {
 public:
  // A pidfd of the process, or -1 with errno set (ENOSYS: the kernel has no
  // pidfds).
  using PidfdOpener = int (*)(pid_t process_id);
  static int OpenPidfd(pid_t process_id);

  explicit ProcessExitWatch(ProcessTable table = ProcessTable(),
                            PidfdOpener open_pidfd = &ProcessExitWatch::OpenPidfd);

  std::unique_ptr<ProcessWait> WaitForProcess(std::int64_t process_id,
                                              std::function<void()> ended) override;
  std::unique_ptr<ProcessWait> WaitForProgram(const std::string& name,
                                              std::function<void()> ended) override;

 private:
  ProcessTable table_;
  PidfdOpener open_pidfd_;
};

}  // namespace kestrune
