#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/user_texts.h"
#include "core/conditions/condition.h"
#include "core/conditions/condition_progress.h"
#include "core/conditions/condition_sources.h"

namespace kestrune {

// Why a plan's conditions cannot be watched: the text, and what it names (a
// program as given, or a word of the program's language).
struct ConditionRefusal {
  Text text;
  std::string subject;
  std::optional<Text> subject_word;
  bool operator==(const ConditionRefusal&) const = default;
};

// The refusal as the box says it.
std::string RefusalText(const ConditionRefusal& refusal, const UserTexts& texts);

// Nothing playing must last this long to count as the end of playback, so
// that the gap between two tracks is not taken for it.
inline constexpr std::chrono::seconds kPlaybackSettle{5};

// One condition, read from its source.
class ConditionWatch {
 public:
  virtual ~ConditionWatch() = default;
  // Reads the source; `at` as HoldCount takes it.
  virtual void Observe(std::chrono::milliseconds at) = 0;
  virtual ConditionProgress Progress() const = 0;
};

// Every condition of a plan, watched together: the plan is due once all are
// met at the same reading.
class ConditionPlanWatch {
 public:
  struct Started;

  // Starts watching, or says why a condition cannot be watched here (its
  // source answers nothing, the program does not run). `changed` is told,
  // on the GUI thread, when a source brings news between readings (a
  // program ended), so that the caller can read again at once.
  static Started Start(const Conditions& conditions, const ConditionSources& sources,
                       std::chrono::milliseconds at, std::function<void()> changed);

  void Observe(std::chrono::milliseconds at);
  bool AllMet() const;
  std::vector<ConditionProgress> Progress() const;

 private:
  std::vector<std::unique_ptr<ConditionWatch>> watches_;
};

struct ConditionPlanWatch::Started {
  std::unique_ptr<ConditionPlanWatch> watch;
  std::optional<ConditionRefusal> refusal;
};

// The line that says what is awaited, each condition with its progress.
std::string AwaitedLine(const std::vector<ConditionProgress>& progress, const UserTexts& texts);

}  // namespace kestrune
