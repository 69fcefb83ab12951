#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/alerts/blocking_line.h"

namespace kestrune {

// Keeps the warning window's blocking line current while the window counts:
// one question to the system at the start and at each second, never two at
// once, and no answer that comes after the count ended reaches the line.
class BlockingWatch {
 public:
  using ShowLine = std::function<void(const std::string&)>;

  BlockingWatch(BlockerSource& source, ShowLine show_line, UserTexts texts);
  ~BlockingWatch();
  BlockingWatch(const BlockingWatch&) = delete;
  BlockingWatch& operator=(const BlockingWatch&) = delete;

  // The count opens for `action`: the line is emptied
  // and the first question asked.
  void Start(ActionKind action);
  // One second of the count.
  void Tick();
  // The count ended (action issued, cancelled, postponed, stopped).
  void Stop();

 private:
  struct State;

  void Ask();

  BlockerSource& source_;
  std::shared_ptr<State> state_;
};

}  // namespace kestrune
