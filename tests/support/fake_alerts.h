#pragma once

#include <string>
#include <vector>

#include "core/alerts/blocking_line.h"
#include "core/alerts/notifier.h"

namespace kestrune {

// Records every notice shown and withdrawn, as "show <summary>" / "withdraw".
class RecordingNotifier : public Notifier {
 public:
  void Show(const Notice& notice) override {
    calls.push_back("show " + notice.summary);
    last = notice;
  }
  void Withdraw() override { calls.push_back("withdraw"); }

  std::vector<std::string> calls;
  Notice last;
};

// Answers each question later, when the test says so, with `blockers`.
class PendingBlockerSource : public BlockerSource {
 public:
  void Query(BlockerScope scope, Answer answer) override {
    scopes.push_back(scope);
    pending.push_back(std::move(answer));
  }
  // Answers every question asked so far.
  void AnswerAll() {
    std::vector<Answer> answers = std::move(pending);
    pending.clear();
    for (Answer& answer : answers) answer(blockers);
  }

  std::vector<Blocker> blockers;
  std::vector<BlockerScope> scopes;
  std::vector<Answer> pending;
};

}  // namespace kestrune
