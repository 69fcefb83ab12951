#pragma once

#include <string>

namespace kestrune {

// Where the program writes what became of each plan: armed, stopped, moved,
// requested, refused. One line a call, without a line end.
class OutcomeLog {
 public:
  virtual ~OutcomeLog() = default;
  virtual void Write(const std::string& line) = 0;
};

// Writes nowhere: a dry run, or a system the program keeps no log on.
class NoOutcomeLog : public OutcomeLog {
 public:
  void Write(const std::string&) override {}
};

}  // namespace kestrune
