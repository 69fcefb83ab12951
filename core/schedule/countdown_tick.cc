#include <string>
#include <vector>

#include "core/base/user_texts.h"
#include "core/schedule/countdown_line.h"
#include "core/schedule/schedule.h"

namespace kestrune {
namespace {

constexpr std::int64_t kLateStopSeconds = 3;
constexpr std::int64_t kWarningLeadSeconds = 30;
constexpr std::int64_t kFiringWindowSeconds = 5;

// The low 32 bits: the warning counts in a 32-bit number.
std::int32_t Low32(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

}  // namespace

void Schedule::OnTick() {
  const DateTime now = services_.clock.Now();

  if (target_ < now && WholeSecondsBetween(now, target_) > kLateStopSeconds) GoIdle();

  controls_.countdown_label.SetCaption(
      CountdownLine(now, target_, action_name_, services_.user_texts));

  tray_.SetHintLines({services_.user_texts[Text::kTrayTitle], controls_.countdown_label.Caption()});

  const std::int64_t seconds_left = WholeSecondsBetween(now, target_);
  if (plan_.warn && seconds_left <= kWarningLeadSeconds) {
    tick_timer_->Stop();
    controls_.window.Hide();
    warning_cancelled_ = false;
    warning_open_ = true;
    warning_->OpenCount(Low32(seconds_left), plan_.action);
    // The count makes the request; pressing here as well would request once
    // without the warning and once more at its end.
    return;
  }

  if (!(services_.clock.Now() < target_) &&
      WholeSecondsBetween(target_, now) < kFiringWindowSeconds) {
    ShutDownNow();
  }

  if (tick_timer_->Running()) {
    listeners_.ForEach([now](ScheduleListener* listener) { listener->ScheduleTicked(now); });
  }
}

}  // namespace kestrune
