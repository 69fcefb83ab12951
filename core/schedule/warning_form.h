#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/alerts/blocking_watch.h"
#include "core/base/timer.h"
#include "core/controls/controls.h"
#include "core/schedule/schedule.h"

namespace kestrune {

// The warning window that counts the last seconds before the action, with
// the buttons to postpone or cancel it and the line that says who may block
// it.
class WarningForm : public WarningDisplay {
 public:
  // The window without the postpone button, as it has always been.
  static constexpr int kClientWidth = 418;
  static constexpr int kClientHeight = 115;

  WarningForm(WarningOwner& owner, TimerFactory& timers, EventDispatcher dispatch);
  ~WarningForm();

  Form window;
  Label seconds_label;
  // Empty while nobody blocks: the window then looks as it always did.
  Label blocking_label;
  ProgressBar progress_bar;
  Button postpone_button;
  Button cancel_button;
  std::unique_ptr<Timer> tick_timer;

  std::string text_before;
  std::string text_after;
  std::int32_t seconds_left = 0;

  void OnTick();
  void OnCancel();
  void OnPostpone();

  // The minutes the postpone button moves the target, shown in its caption.
  void SetSnoozeMinutes(std::int32_t minutes);
  std::int32_t SnoozeMinutes() const { return snooze_minutes_; }
  // Arranges the window around the postpone caption's width (pixels at 96
  // dots per inch in the button's font), before a front-end builds it.
  void FitPostponeCaption(int text_width);
  // From now on each count asks `source` who blocks its action; it must
  // outlive this form.
  void WatchBlockers(BlockerSource& source);
  // How a count of the run-a-command action names its program, asked as the
  // count opens; without it the line names none.
  void NameProgramWith(std::function<std::string()> program) { program_ = std::move(program); }

  // The opener's "SecondsLeft := n". A count opened with nothing left shows 0
  // and a full bar at once; either way the count ends in exactly one press.
  void BeginCount(std::int32_t count);

  // Shows the window with the warning line and starts the count.
  void OpenCount(std::int32_t seconds_left, ActionKind action) override;
  void CloseCount() override;

 private:
  void EndCount();

  WarningOwner& owner_;
  EventDispatcher dispatch_;
  bool action_pressed_ = false;
  std::int32_t snooze_minutes_ = 0;
  std::unique_ptr<BlockingWatch> blocking_watch_;
  std::function<std::string()> program_;
};

}  // namespace kestrune
