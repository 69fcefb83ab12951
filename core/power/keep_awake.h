#pragma once

#include <string>

namespace kestrune {

// Keeps the computer from going to sleep on its own while something is due.
// It never stands in the way of a sleep or shutdown the user asks for: only
// the idle timeout is held off.
class KeepAwake {
 public:
  virtual ~KeepAwake() = default;
  // Holds the computer awake, `reason` being what the system shows as the
  // cause; a second Hold replaces the reason.
  virtual void Hold(const std::string& reason) = 0;
  // Lets it sleep again; nothing when not held.
  virtual void Release() = 0;
};

// Keeps nothing awake: a dry run, which must not touch the system.
class NoKeepAwake : public KeepAwake {
 public:
  void Hold(const std::string&) override {}
  void Release() override {}
};

}  // namespace kestrune
