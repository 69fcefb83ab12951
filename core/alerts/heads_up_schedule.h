#pragma once

#include <cstdint>
#include <optional>

#include "core/base/date_time.h"

namespace kestrune {

// When the heads-up notice for `target` falls due, decided at the moment the
// target is armed (`now`): `notify_minutes` before the target, provided it
// lies farther away than that. None when the notice is off (0 or less), the
// target is that near already, or a notice for this target was given.
std::optional<DateTime> HeadsUpMoment(DateTime target, std::int32_t notify_minutes, DateTime now,
                                      bool already_given);

// What the notifier has to do after an event of the schedule.
enum class HeadsUpStep { kNothing, kShow, kWithdraw };

// The heads-up notice of one armed target, driven by the clock's ticks. Every
// arming names its target: a daily re-arm or a postpone brings a new target
// and so a new notice; arming the same target again (the window's activation
// re-arms a daily schedule) neither repeats nor withdraws it.
class HeadsUpSchedule {
 public:
  // A shown notice that belongs to another target is withdrawn.
  HeadsUpStep Arm(DateTime target, std::int32_t notify_minutes, DateTime now);
  // Stop, cancel, or a schedule that gave up: the pending notice goes, a
  // shown one is withdrawn.
  HeadsUpStep Disarm();
  // Shows the notice once its moment has come, and withdraws it when the
  // target is reached. A tick that arrives only after the target (the machine
  // slept through the moment) shows nothing.
  HeadsUpStep Tick(DateTime now);
  // The user closed the notice: nothing left to withdraw, nothing to repeat.
  void Dismissed();

  bool Shown() const { return state_ == State::kShown; }
  std::optional<DateTime> PendingAt() const;

 private:
  enum class State { kIdle, kPending, kShown, kDone };

  State state_ = State::kIdle;
  std::int64_t target_ms_ = 0;
  std::int64_t moment_ms_ = 0;
};

}  // namespace kestrune
