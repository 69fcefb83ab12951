#include "core/schedule/warning_form.h"

#include <string>

#include "core/schedule/main_form.h"

namespace kestrune {
namespace {

constexpr int kWarnIntervalMs = 1000;
constexpr int kBarMaximum = 29;
constexpr std::int32_t kFullCount = 30;

}  // namespace

WarningForm::WarningForm(MainForm& main, TimerFactory& timers)
    : window("FormWarn", kClientWidth, kClientHeight, ""),
      seconds_label("LabSec", &window, {10, 12, 400, 16}),
      progress_bar("ProgressBar1", &window, {10, 40, 397, 28}, 0, kBarMaximum),
      cancel_button("BTNCancel", &window, {161, 77, 99, 30}),
      main_(main) {
  cancel_button.SetCaption("取消");
  cancel_button.OnClick = [this](Control&) { OnCancel(); };
  tick_timer =
      timers.CreateTimer(kWarnIntervalMs, [this] { main_.Dispatch([this] { OnTick(); }); });
}

void WarningForm::BeginCount(std::int32_t count) {
  seconds_left = count;
  action_pressed_ = false;
  if (seconds_left == 0) {
    // Less than a second was left at the opening: show that, with a full bar,
    // rather than whatever an earlier warning left behind.
    progress_bar.SetPosition(kBarMaximum);
    seconds_label.SetCaption(text_before + "0" + text_after);
  }
}

void WarningForm::OnTick() {
  if (seconds_left != 0) {
    progress_bar.SetPosition(kFullCount - seconds_left);
    seconds_label.SetCaption(text_before + std::to_string(seconds_left) + text_after);
    --seconds_left;
    return;
  }
  tick_timer->SetEnabled(false);
  // One count ends in one request, also when it opened with nothing left and
  // its timer still ticks once afterwards.
  if (action_pressed_) return;
  action_pressed_ = true;
  main_.OnShutDownNow();
}

void WarningForm::OnCancel() {
  tick_timer->SetEnabled(false);
  main_.warning_cancelled = true;
  main_.OnStop();
  main_.window.Show();
  window.Hide();
}

}  // namespace kestrune
