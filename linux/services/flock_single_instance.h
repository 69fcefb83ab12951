#pragma once

#include <memory>
#include <string>

namespace kestrune {

// The single-instance guard of one login session: an exclusive flock on a lock
// file. The kernel drops the lock when the process ends, however it ends, so a
// crashed instance never blocks the next start.
class FlockSingleInstance {
 public:
  // `directory` holds the lock file; `session` names the login session.
  FlockSingleInstance(std::string directory, std::string name, std::string session);
  ~FlockSingleInstance();
  FlockSingleInstance(const FlockSingleInstance&) = delete;
  FlockSingleInstance& operator=(const FlockSingleInstance&) = delete;

  // $XDG_RUNTIME_DIR (per user already) with $XDG_SESSION_ID, falling back to
  // a per-user file in the temporary directory and to the login uid.
  static std::unique_ptr<FlockSingleInstance> ForCurrentSession(const std::string& name);

  // False only when another process holds the guard; a guard that cannot be
  // created lets the start go on. The lock is held until the process ends.
  bool Claim();

  const std::string& LockPath() const { return lock_path_; }

 private:
  std::string lock_path_;
  int fd_ = -1;
};

}  // namespace kestrune
