#include "core/schedule/warning_form.h"

#include <string>

#include "core/alerts/action_words.h"
#include "core/alerts/alert_settings.h"
#include "core/alerts/warning_layout.h"
#include "core/base/user_texts.h"

namespace kestrune {
namespace {

constexpr int kWarnIntervalMs = 1000;
constexpr int kBarMaximum = 29;
constexpr std::int32_t kFullCount = 30;

Bounds ToBounds(const LayoutRect& rect) {
  return {rect.left, rect.top, rect.width, rect.height};
}

}  // namespace

WarningForm::WarningForm(WarningOwner& owner, TimerFactory& timers, EventDispatcher dispatch)
    : window("FormWarn", kClientWidth, kClientHeight, ""),
      seconds_label("LabSec", &window, {10, 12, 400, 16}),
      blocking_label("LabBlock", &window, {}),
      progress_bar("ProgressBar1", &window, {10, 40, 397, 28}, 0, kBarMaximum),
      postpone_button("BTNPostpone", &window, {}),
      cancel_button("BTNCancel", &window, {161, 77, 99, 30}),
      owner_(owner),
      dispatch_(std::move(dispatch)) {
  cancel_button.SetCaption(owner_.Words()[Text::kCancel]);
  cancel_button.OnClick = [this](Control&) { OnCancel(); };
  postpone_button.OnClick = [this](Control&) { OnPostpone(); };
  SetSnoozeMinutes(kDefaultSnoozeMinutes);
  FitPostponeCaption(0);
  tick_timer = timers.CreateTimer(kWarnIntervalMs, [this] { dispatch_([this] { OnTick(); }); });
}

WarningForm::~WarningForm() = default;

void WarningForm::SetSnoozeMinutes(std::int32_t minutes) {
  snooze_minutes_ = minutes;
  postpone_button.SetCaption(PostponeCaption(minutes, owner_.Words()));
}

void WarningForm::FitPostponeCaption(int text_width) {
  const WarningLayout layout = LayOutWarningWindow(text_width);
  // The seconds text and the bar keep their place in the middle of a wider window.
  const int shift = (layout.client_width - kClientWidth) / 2;
  window.Place({0, 0, layout.client_width, layout.client_height});
  seconds_label.Place({10 + shift, 12, 400, 16});
  progress_bar.Place({10 + shift, 40, 397, 28});
  blocking_label.Place(ToBounds(layout.blocking_line));
  postpone_button.Place(ToBounds(layout.postpone));
  cancel_button.Place(ToBounds(layout.cancel));
}

void WarningForm::WatchBlockers(BlockerSource& source) {
  blocking_watch_ = std::make_unique<BlockingWatch>(
      source, [this](const std::string& line) { blocking_label.SetCaption(line); }, owner_.Words());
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

void WarningForm::OpenCount(std::int32_t seconds_left, ActionKind action) {
  // What the action will do: a lock or a command closes nothing, so only
  // the session's end and sleep ask to save files.
  const ActionWords words = WordsOf(action, program_ ? program_() : "", owner_.Words());
  text_before = words.warning_before;
  text_after = words.warning_after;
  if (blocking_watch_) blocking_watch_->Start(action);
  // The administrator's limits: a button the policy takes away stays in its
  // place, disabled, with the reason as its hint.
  const std::string locked = owner_.Words()[Text::kSetByAdministrator];
  cancel_button.SetEnabled(owner_.MayCancel());
  cancel_button.SetHint(owner_.MayCancel() ? "" : locked);
  postpone_button.SetEnabled(owner_.MayPostpone());
  postpone_button.SetHint(owner_.MayPostpone() ? "" : locked);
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
    if (blocking_watch_) blocking_watch_->Tick();
    return;
  }
  EndCount();
  // One count ends in one request, also when it opened with nothing left and
  // its timer still ticks once afterwards.
  if (action_pressed_) return;
  action_pressed_ = true;
  owner_.OnWarningElapsed();
}

void WarningForm::CloseCount() {
  EndCount();
  window.Hide();
}

void WarningForm::OnCancel() {
  // Escape and the window's close come here as well as the button.
  if (!owner_.MayCancel()) return;
  EndCount();
  owner_.OnWarningCancelled();
  window.Hide();
}

void WarningForm::OnPostpone() {
  if (!owner_.MayPostpone()) return;
  // The schedule closes the window through CloseCount as it moves the target.
  owner_.OnWarningPostponed(snooze_minutes_);
}

void WarningForm::EndCount() {
  tick_timer->SetEnabled(false);
  if (blocking_watch_) blocking_watch_->Stop();
}

}  // namespace kestrune
