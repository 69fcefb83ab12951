#include "core/alerts/blocking_watch.h"

#include <utility>
#include <vector>

namespace kestrune {

// Shared with the answers in flight, which may outlive the watch.
struct BlockingWatch::State {
  ShowLine show_line;
  UserTexts texts;
  bool counting = false;
  bool asking = false;
  // Each count has its own number; an answer for an earlier one is dropped.
  std::uint64_t count_number = 0;
  ActionKind action = ActionKind{0};
  std::string line;

  void Show(std::string text) {
    if (text == line) return;
    line = std::move(text);
    show_line(line);
  }
};

BlockingWatch::BlockingWatch(BlockerSource& source, ShowLine show_line, UserTexts texts)
    : source_(source), state_(std::make_shared<State>()) {
  state_->show_line = std::move(show_line);
  state_->texts = texts;
}

BlockingWatch::~BlockingWatch() {
  state_->counting = false;
}

void BlockingWatch::Start(ActionKind action) {
  state_->counting = true;
  state_->asking = false;
  ++state_->count_number;
  state_->action = action;
  // A new count may open right after another: nothing of the old line stays.
  state_->line.clear();
  state_->show_line(state_->line);
  Ask();
}

void BlockingWatch::Tick() {
  if (state_->counting && !state_->asking) Ask();
}

void BlockingWatch::Stop() {
  state_->counting = false;
  state_->asking = false;
  ++state_->count_number;
}

void BlockingWatch::Ask() {
  const BlockerScope scope = BlockerScopeOf(state_->action);
  if (scope == BlockerScope::kNone) return;
  state_->asking = true;
  std::weak_ptr<State> weak = state_;
  const std::uint64_t count_number = state_->count_number;
  source_.Query(scope, [weak, count_number](std::vector<Blocker> blockers) {
    const std::shared_ptr<State> state = weak.lock();
    if (!state || !state->counting || state->count_number != count_number) return;
    state->asking = false;
    state->Show(BlockingLine(blockers, OverridesBlockers(state->action), state->texts));
  });
}

}  // namespace kestrune
