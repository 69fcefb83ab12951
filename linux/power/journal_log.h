#pragma once

#include <string>

#include "core/base/outcome_log.h"

namespace kestrune {

// The outcome log in the systemd journal, through syslog(3) with the
// identifier "kestrune" (`journalctl -t kestrune`). Where no journal or
// syslog daemon listens, the lines go nowhere.
class JournalLog : public OutcomeLog {
 public:
  JournalLog();
  ~JournalLog() override;
  JournalLog(const JournalLog&) = delete;
  JournalLog& operator=(const JournalLog&) = delete;

  void Write(const std::string& line) override;
};

}  // namespace kestrune
