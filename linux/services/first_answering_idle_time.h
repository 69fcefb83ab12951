#pragma once

#include <memory>
#include <vector>

#include "core/conditions/condition_sources.h"

namespace kestrune {

// Asks the ways to the idle time in their order, the most precise first,
// and takes the first answer. Each is asked again every time: a desktop
// service may start after the program, or go with a restarted shell.
class FirstAnsweringIdleTime : public InputIdleTime {
 public:
  explicit FirstAnsweringIdleTime(std::vector<std::unique_ptr<InputIdleTime>> ways)
      : ways_(std::move(ways)) {}

  std::optional<std::chrono::milliseconds> IdleFor() override {
    for (const auto& way : ways_) {
      if (const auto idle = way->IdleFor()) return idle;
    }
    return std::nullopt;
  }

 private:
  std::vector<std::unique_ptr<InputIdleTime>> ways_;
};

}  // namespace kestrune
