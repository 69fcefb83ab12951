#pragma once

#include <cstdint>
#include <string>

#include "core/base/date_time.h"
#include "core/base/outcome_log.h"

namespace kestrune {

// The outcome log as a text file beside the settings file, for the user and
// for support: one line a turn, "2026-12-15 23:30:00 request: shutdown", in
// UTF-8 with Windows line ends. A line that would take the file past its
// limit first moves the file to the previous one (one is kept), so the two
// together never hold much more than twice the limit.
class RotatingFileLog : public OutcomeLog {
 public:
  static constexpr std::uint64_t kLimitBytes = 64 * 1024;

  RotatingFileLog(std::string path, const Clock& clock, std::uint64_t limit_bytes = kLimitBytes);

  // A failure to write is left unsaid: the log must never stop the program.
  void Write(const std::string& line) override;

  // "...\Kestrune.log" -> "...\Kestrune.old.log".
  static std::string PreviousPath(const std::string& path);

 private:
  std::string path_;
  const Clock& clock_;
  std::uint64_t limit_bytes_;
};

}  // namespace kestrune
