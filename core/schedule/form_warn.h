#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/base/timer.h"
#include "core/controls/controls.h"

namespace kestrune {

class TFormKestrune;

// The warning window that counts the last seconds before the action.
class TFormWarn {
 public:
  static constexpr int kClientWidth = 418;
  static constexpr int kClientHeight = 115;

  TFormWarn(TFormKestrune& main, TimerFactory& timers);

  Form Window;
  Label LabSec;
  ProgressBar ProgressBar1;
  Button BTNCancel;
  std::unique_ptr<Timer> Timer1;

  std::string TextBefore;
  std::string TextAfter;
  std::int32_t SecondsLeft = 0;

  void Timer1Timer();
  void BTNCancelClick();

  // The opener's "SecondsLeft := n". A count opened with nothing left shows 0
  // and a full bar at once; either way the count ends in exactly one press.
  void BeginCount(std::int32_t seconds_left);

 private:
  TFormKestrune& main_;
  bool action_pressed_ = false;
};

}  // namespace kestrune
