#include <string>
#include <vector>

#include "core/base/user_texts.h"
#include "core/schedule/schedule.h"

namespace kestrune {
namespace {

constexpr std::int64_t kLateStopSeconds = 3;
constexpr std::int64_t kWarningLeadSeconds = 30;
constexpr std::int64_t kFiringWindowSeconds = 5;

// The low 32 bits, as the countdown line computes in 32-bit arithmetic.
std::int32_t Low32(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

}  // namespace

void Schedule::OnTick() {
  const DateTime now = services_.clock.Now();

  if (target_ < now && WholeSecondsBetween(now, target_) > kLateStopSeconds) GoIdle();

  // Unsigned arithmetic wraps the way 32-bit registers do, without overflow.
  const auto hours = static_cast<std::uint32_t>(Low32(WholeHoursBetween(now, target_)));
  const auto minutes =
      static_cast<std::uint32_t>(Low32(WholeMinutesBetween(now, target_))) - 60u * hours;
  const auto seconds = static_cast<std::uint32_t>(Low32(WholeSecondsBetween(now, target_))) -
                       3600u * hours - 60u * minutes;
  controls_.countdown_label.SetCaption(
      UserText(Text::kCountdownUntil) + action_name_ + UserText(Text::kCountdownRemain) +
      std::to_string(static_cast<std::int32_t>(hours)) + UserText(Text::kHours) +
      std::to_string(static_cast<std::int32_t>(minutes)) + UserText(Text::kMinutes) +
      std::to_string(static_cast<std::int32_t>(seconds)) + UserText(Text::kSeconds));

  tray_.SetHint(UserText(Text::kTrayTitle) + std::string("\r") +
                controls_.countdown_label.Caption());

  const std::int64_t seconds_left = WholeSecondsBetween(now, target_);
  if (settings_.warn && seconds_left <= kWarningLeadSeconds) {
    tick_timer_->SetEnabled(false);
    controls_.window.Hide();
    warning_cancelled_ = false;
    warning_open_ = true;
    warning_->OpenCount(Low32(seconds_left), settings_.action);
  }

  if (!(services_.clock.Now() < target_) &&
      WholeSecondsBetween(target_, now) < kFiringWindowSeconds) {
    ShutDownNow();
  }

  if (tick_timer_->Enabled()) {
    const std::vector<ScheduleListener*> listeners = listeners_;
    for (ScheduleListener* listener : listeners) listener->ScheduleTicked(now);
  }
}

}  // namespace kestrune
