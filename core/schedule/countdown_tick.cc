#include <string>
#include <vector>

#include "core/base/user_texts.h"
#include "core/schedule/schedule.h"

namespace kestrune {
namespace {

// The low 32 bits: the warning counts in a 32-bit number.
std::int32_t Low32(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

}  // namespace

void Schedule::OnTick() {
  const ClockReading reading = services_.clock.Read();
  const DateTime now = reading.local;

  if (trigger_->FollowClock(reading, services_.clock.Zone())) {
    // Summer time or another zone moved the moment: it shows, the ticks fall
    // on its seconds, and whoever follows the schedule hears of it.
    TellViews([](ScheduleView& view) { view.ShowTarget(); });
    tick_timer_->Start(trigger_->TickAnchor());
    TellChanged();
  }

  if (trigger_->Missed(now)) GoIdle();

  const std::string line = trigger_->Line(now, action_name_, services_.user_texts);
  TellViews([&line](ScheduleView& view) { view.ShowLine(line); });

  if (plan_.warn) {
    if (const std::optional<std::int64_t> count = trigger_->WarningCount(now)) {
      tick_timer_->Stop();
      TellViews([](ScheduleView& view) { view.ShowWarningOpened(); });
      warning_cancelled_ = false;
      warning_open_ = true;
      warning_->OpenCount(Low32(*count), plan_.action);
      // The count makes the request; pressing here as well would request once
      // without the warning and once more at its end.
      return;
    }
  }

  if (trigger_->Due(now, services_.clock.Now())) RequestForArming();

  if (tick_timer_->Running()) {
    listeners_.ForEach([now](ScheduleListener* listener) { listener->ScheduleTicked(now); });
  }
}

}  // namespace kestrune
