#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "core/schedule/schedule.h"

namespace kestrune {

// The warning form as the schedule sees it, with its window made just before
// a count first opens: most runs never warn, and the start-up shows the main
// window without first making the warning window, its fonts and controls.
// Only an opening count shows the warning window, so it is always there when
// shown. Made before the form it stands for, it finds the form through
// `form` at each call.
class WindowOnDemandWarning : public WarningDisplay {
 public:
  WindowOnDemandWarning(std::function<WarningDisplay&()> form, std::function<void()> make_window)
      : form_(std::move(form)), make_window_(std::move(make_window)) {}

  void OpenCount(std::int32_t seconds_left, ActionKind action) override {
    if (make_window_) std::exchange(make_window_, nullptr)();
    form_().OpenCount(seconds_left, action);
  }
  void CloseCount() override { form_().CloseCount(); }

 private:
  std::function<WarningDisplay&()> form_;
  std::function<void()> make_window_;
};

}  // namespace kestrune
