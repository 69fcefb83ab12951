#pragma once

#include <string>

#include "core/base/date_time.h"

namespace kestrune {

// "2026-12-15 23:30:00": the log is read by people and tools alike, so its
// moments do not follow the locale.
std::string OutcomeMoment(DateTime moment);

// Where the program writes what became of each plan: armed, stopped, moved,
// requested, refused. One line a call, without a line end.
class OutcomeLog {
 public:
  virtual ~OutcomeLog() = default;
  virtual void Write(const std::string& line) = 0;
};

// Writes each line on to another log and keeps the last, with the moment it
// was written, for the running program's status.
class LastOutcomeLog : public OutcomeLog {
 public:
  // `log` takes every line.
  LastOutcomeLog(OutcomeLog& log, const Clock& clock) : log_(log), clock_(clock) {}
  void Write(const std::string& line) override {
    last_ = OutcomeMoment(clock_.Now()) + " " + line;
    log_.Write(line);
  }
  // "2026-12-15 23:30:00 request: shutdown"; empty before the first line.
  const std::string& Last() const { return last_; }

 private:
  OutcomeLog& log_;
  const Clock& clock_;
  std::string last_;
};

// Writes nowhere: a dry run, or a system the program keeps no log on.
class NoOutcomeLog : public OutcomeLog {
 public:
  void Write(const std::string&) override {}
};

}  // namespace kestrune
