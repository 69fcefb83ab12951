#include "linux/power/journal_log.h"

#include <syslog.h>

namespace kestrune {
namespace {

// openlog keeps the pointer: the identifier must live as long as the log.
constexpr const char* kIdentifier = "kestrune";

}  // namespace

JournalLog::JournalLog() {
  openlog(kIdentifier, LOG_PID, LOG_USER);
}

JournalLog::~JournalLog() {
  closelog();
}

void JournalLog::Write(const std::string& line) {
  syslog(LOG_NOTICE, "%s", line.c_str());
}

}  // namespace kestrune
