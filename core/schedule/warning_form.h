#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/base/timer.h"
#include "core/controls/controls.h"
#include "core/schedule/schedule.h"

namespace kestrune {

// The warning window that counts the last seconds before the action.
class WarningForm : public WarningDisplay {
 public:
  static constexpr int kClientWidth = 418;
  static constexpr int kClientHeight = 115;

  WarningForm(WarningOwner& owner, TimerFactory& timers, EventDispatcher dispatch);

  Form window;
  Label seconds_label;
  ProgressBar progress_bar;
  Button cancel_button;
  std::unique_ptr<Timer> tick_timer;

  std::string text_before;
  std::string text_after;
  std::int32_t seconds_left = 0;

  void OnTick();
  void OnCancel();

  // The opener's "SecondsLeft := n". A count opened with nothing left shows 0
  // and a full bar at once; either way the count ends in exactly one press.
  void BeginCount(std::int32_t count);

  // Shows the window with the warning line and starts the count.
  void OpenCount(std::int32_t seconds_left) override;
  void CloseCount() override;

 private:
  WarningOwner& owner_;
  EventDispatcher dispatch_;
  bool action_pressed_ = false;
};

}  // namespace kestrune
