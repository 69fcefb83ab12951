#include "core/schedule/warning_form.h"

#include <string>

#include "core/base/user_texts.h"

namespace kestrune {
namespace {

constexpr int kWarnIntervalMs = 1000;
constexpr int kBarMaximum = 29;
constexpr std::int32_t kFullCount = 30;

}  // namespace

WarningForm::WarningForm(WarningOwner& owner, TimerFactory& timers, EventDispatcher dispatch)
    : window("FormWarn", kClientWidth, kClientHeight, ""),
      seconds_label("LabSec", &window, {10, 12, 400, 16}),
      progress_bar("ProgressBar1", &window, {10, 40, 397, 28}, 0, kBarMaximum),
      cancel_button("BTNCancel", &window, {161, 77, 99, 30}),
      owner_(owner),
      dispatch_(std::move(dispatch)) {
  cancel_button.SetCaption("取消");
  cancel_button.OnClick = [this](Control&) { OnCancel(); };
  tick_timer = timers.CreateTimer(kWarnIntervalMs, [this] { dispatch_([this] { OnTick(); }); });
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

void WarningForm::OpenCount(std::int32_t seconds_left) {
  text_before = UserText(Text::kWarningBefore);
  text_after = UserText(Text::kWarningAfter);
  BeginCount(seconds_left);
  OnTick();
  tick_timer->SetEnabled(true);
  window.Show();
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
  owner_.OnWarningElapsed();
}

void WarningForm::CloseCount() {
  tick_timer->SetEnabled(false);
  window.Hide();
}

void WarningForm::OnCancel() {
  tick_timer->SetEnabled(false);
  owner_.OnWarningCancelled();
  window.Hide();
}

}  // namespace kestrune
