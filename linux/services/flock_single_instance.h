#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kestrune {

// The single-instance guard of one login session: an exclusive flock on a lock
// file in a directory only this user can write. The kernel drops the lock when
// the process ends, however it ends, so a crashed instance never blocks the
// next start.
class FlockSingleInstance {
 public:
  enum class Claim {
    kClaimed,        // this process holds the guard until it ends
    kHeldElsewhere,  // another instance of the session holds it
    kNoPlace,        // no private place could hold a lock file
  };

  // A place for the lock file, in order of preference.
  struct Place {
    std::string directory;
    // Made (mode 0700) when missing, as a directory of the program's own in a
    // shared one; otherwise it must exist already.
    bool create = false;
  };

  // `session` names the login session in the lock file's name.
  FlockSingleInstance(std::vector<Place> places, const std::string& name,
                      const std::string& session);
  ~FlockSingleInstance();
  FlockSingleInstance(const FlockSingleInstance&) = delete;
  FlockSingleInstance& operator=(const FlockSingleInstance&) = delete;

  // $XDG_RUNTIME_DIR with $XDG_SESSION_ID (or the login uid); when that
  // directory is missing, not this user's or cannot take the file, a
  // directory of the program's own in the temporary directory.
  static std::unique_ptr<FlockSingleInstance> ForCurrentSession(const std::string& name);

  // The lock is taken in the first place that can hold it. A lock file in a
  // later place that an instance started while the earlier one failed still
  // holds counts too, so the two places never let two instances run.
  Claim TryClaim();

  // Where the lock file lives (or would), in the first place.
  std::string LockPath() const;
  // What went wrong in each place, for a refusal when none could hold it.
  const std::string& Problems() const { return problems_; }

 private:
  std::vector<Place> places_;
  std::string file_name_;
  std::vector<int> fds_;
  std::string problems_;
};

}  // namespace kestrune
