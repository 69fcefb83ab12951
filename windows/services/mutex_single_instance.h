#pragma once

#include <windows.h>

#include <string>

namespace kestrune {

// The single-instance guard: a named mutex in the logon session's namespace,
// held until the process ends.
class MutexSingleInstance {
 public:
  explicit MutexSingleInstance(const std::string& name) : name_(name) {}

  // False only when the mutex existed before; a mutex that cannot be created
  // at all lets the program start.
  bool Claim();

 private:
  std::string name_;
  // Never closed: the system releases it with the process.
  HANDLE mutex_ = nullptr;
};

}  // namespace kestrune
