#include "core/program/dialogs.h"
#include "core/schedule/action_table.h"
#include "core/schedule/main_form.h"

namespace kestrune {
namespace {

constexpr std::int32_t kShortestRepeatedCountdown = 5;
constexpr std::int32_t kReplacementMinutes = 10;

}  // namespace

void MainForm::OnStart() {
  warning_cancelled = false;

  // A repeated countdown started at logon that short could shut the machine
  // down again right after every start.
  if (settings.start_at_logon && settings.repeat_daily &&
      settings.minutes <= kShortestRepeatedCountdown) {
    dialogs_.ShowMessage(too_short_text);
    minutes_edit.SetIntValue(kReplacementMinutes);
    return;
  }

  if (date_mode_button.Checked()) {
    if (!date_picker.Visible()) {
      // Repeated: the next occurrence of the stored time, today or tomorrow.
      const DateTime now_time = texts_.TextToTime(texts_.TimeToText(clock_.Now()));
      if (texts_.TextToTime(settings.time_text) > now_time) {
        settings.date_text = texts_.DateToText(clock_.Now());
      } else {
        settings.date_text = texts_.DateToText(clock_.Now() + 1.0);
      }
      date_picker.SetDate(texts_.TextToDate(settings.date_text));
    }
    date_picker.SetTime(texts_.TextToTime(settings.time_text));
    if (clock_.Now() > date_picker.Value()) {
      dialogs_.ShowMessage(expired_text);
      return;
    }
    target = date_picker.Value();
  } else {
    const std::int32_t minutes = minutes_edit.IntValue();
    target = clock_.Now() + minutes / kMinutesPerDay;
  }

  // A hand-edited kind: the name stays as it was.
  if (const ActionEntry* action = FindAction(settings.action)) action_name = action->name;

  state_pane.SetCaption(running_text);
  target_pane.SetCaption(action_name + ":" + texts_.DateTimeToText(target));
  action_group.SetVisible(false);
  timing_group.SetEnabled(false);
  start_button.SetVisible(false);
  stop_button.SetVisible(true);
  countdown_label.SetVisible(true);
  tick_timer->SetEnabled(true);
  tray.MinimizeToTray();
}

void MainForm::OnStop() {
  state_pane.SetCaption(idle_text);
  target_pane.SetCaption("");
  action_name.clear();
  countdown_label.SetCaption("");
  tray.SetHint(tray_title);
  action_group.SetVisible(true);
  timing_group.SetEnabled(true);
  start_button.SetVisible(true);
  stop_button.SetVisible(false);
  countdown_label.SetVisible(false);
  tick_timer->SetEnabled(false);
}

}  // namespace kestrune
