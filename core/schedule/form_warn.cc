#include "core/schedule/form_warn.h"

#include <string>

#include "core/schedule/form_kestrune.h"

namespace kestrune {
namespace {

constexpr int kWarnIntervalMs = 1000;
constexpr int kBarMaximum = 29;
constexpr std::int32_t kFullCount = 30;

}  // namespace

TFormWarn::TFormWarn(TFormKestrune& main, TimerFactory& timers)
    : Window("FormWarn", kClientWidth, kClientHeight, ""),
      LabSec("LabSec", &Window, {10, 12, 400, 16}),
      ProgressBar1("ProgressBar1", &Window, {10, 40, 397, 28}, 0, kBarMaximum),
      BTNCancel("BTNCancel", &Window, {161, 77, 99, 30}),
      main_(main) {
  BTNCancel.SetCaption("取消");
  BTNCancel.OnClick = [this](Control&) { BTNCancelClick(); };
  Timer1 = timers.CreateTimer(kWarnIntervalMs,
                              [this] { main_.Dispatch([this] { Timer1Timer(); }); });
}

void TFormWarn::BeginCount(std::int32_t seconds_left) {
  SecondsLeft = seconds_left;
  action_pressed_ = false;
  if (SecondsLeft == 0) {
    // Less than a second was left at the opening: show that, with a full bar,
    // rather than whatever an earlier warning left behind.
    ProgressBar1.SetPosition(kBarMaximum);
    LabSec.SetCaption(TextBefore + "0" + TextAfter);
  }
}

void TFormWarn::Timer1Timer() {
  if (SecondsLeft != 0) {
    ProgressBar1.SetPosition(kFullCount - SecondsLeft);
    LabSec.SetCaption(TextBefore + std::to_string(SecondsLeft) + TextAfter);
    --SecondsLeft;
    return;
  }
  Timer1->SetEnabled(false);
  // One count ends in one request, also when it opened with nothing left and
  // its timer still ticks once afterwards.
  if (action_pressed_) return;
  action_pressed_ = true;
  main_.BTNAtOnceClick();
}

void TFormWarn::BTNCancelClick() {
  Timer1->SetEnabled(false);
  main_.WarnCancelled = true;
  main_.BTNStopClick();
  main_.Window.Show();
  Window.Hide();
}

}  // namespace kestrune
