#include <string>

#include "core/schedule/main_form.h"
#include "core/schedule/warning_form.h"

namespace kestrune {
namespace {

constexpr std::int64_t kLateStopSeconds = 3;
constexpr std::int64_t kWarningLeadSeconds = 30;
constexpr std::int64_t kFiringWindowSeconds = 5;

constexpr const char* kWarnTextBefore = "离系统关机还有";
constexpr const char* kWarnTextAfter = "秒,请注意保存尚未保存的文件...";

// The low 32 bits, as the countdown line computes in 32-bit arithmetic.
std::int32_t Low32(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

}  // namespace

void MainForm::OnTick() {
  const DateTime now = clock_.Now();

  if (target < now && WholeSecondsBetween(now, target) > kLateStopSeconds) OnStop();

  // Unsigned arithmetic wraps the way 32-bit registers do, without overflow.
  const auto hours = static_cast<std::uint32_t>(Low32(WholeHoursBetween(now, target)));
  const auto minutes =
      static_cast<std::uint32_t>(Low32(WholeMinutesBetween(now, target))) - 60u * hours;
  const auto seconds = static_cast<std::uint32_t>(Low32(WholeSecondsBetween(now, target))) -
                       3600u * hours - 60u * minutes;
  countdown_label.SetCaption(until_word + action_name + remain_word +
                             std::to_string(static_cast<std::int32_t>(hours)) + hours_word +
                             std::to_string(static_cast<std::int32_t>(minutes)) + minutes_word +
                             std::to_string(static_cast<std::int32_t>(seconds)) + seconds_word);

  tray.SetHint(tray_title + "\r" + countdown_label.Caption());

  const std::int64_t seconds_left = WholeSecondsBetween(now, target);
  if (settings.warn && seconds_left <= kWarningLeadSeconds) {
    tick_timer->SetEnabled(false);
    window.Hide();
    warning_form->text_before = kWarnTextBefore;
    warning_form->text_after = kWarnTextAfter;
    warning_cancelled = false;
    warning_form->BeginCount(Low32(seconds_left));
    warning_form->OnTick();
    warning_form->tick_timer->SetEnabled(true);
    warning_form->window.Show();
  }

  if (!(clock_.Now() < target) && WholeSecondsBetween(target, now) < kFiringWindowSeconds) {
    OnShutDownNow();
  }
}

}  // namespace kestrune
