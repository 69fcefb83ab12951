#pragma once

namespace kestrune {

// The system's own word that the computer goes to sleep and is back: logind's
// PrepareForSleep on Linux, the power broadcast to the program's window on
// Windows. Either word may not come (a system that sleeps without telling),
// so a listener makes sense of a resume alone.
class SleepListener {
 public:
  virtual void GoingToSleep() = 0;
  virtual void Resumed() = 0;

 protected:
  ~SleepListener() = default;
};

}  // namespace kestrune
