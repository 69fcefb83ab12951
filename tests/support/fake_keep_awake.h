#pragma once

#include <string>
#include <vector>

#include "core/base/outcome_log.h"
#include "core/power/keep_awake.h"

namespace kestrune {

// Records each hold ("hold <reason>") and release, and whether it is held now.
class RecordingKeepAwake : public KeepAwake {
 public:
  void Hold(const std::string& reason) override {
    calls.push_back("hold " + reason);
    held = true;
  }
  void Release() override {
    calls.push_back("release");
    held = false;
  }
  std::vector<std::string> calls;
  bool held = false;
};

class RecordingOutcomeLog : public OutcomeLog {
 public:
  void Write(const std::string& line) override { lines.push_back(line); }
  std::vector<std::string> lines;
};

}  // namespace kestrune
