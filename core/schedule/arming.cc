#include "core/program/dialogs.h"
#include "core/schedule/action_table.h"
#include "core/schedule/form_kestrune.h"

namespace kestrune {
namespace {

constexpr std::int32_t kShortestRepeatedCountdown = 5;
constexpr std::int32_t kReplacementMinutes = 10;

}  // namespace

void TFormKestrune::BTNStartClick() {
  WarnCancelled = false;

  // A repeated countdown started at logon that short could shut the machine
  // down again right after every start.
  if (settings.start_at_logon && settings.repeat_daily &&
      settings.minutes <= kShortestRepeatedCountdown) {
    dialogs_.ShowMessage(MsgTooShort);
    RZFenZhong.SetIntValue(kReplacementMinutes);
    return;
  }

  if (RBDateTime.Checked()) {
    if (!DateTimePicker1.Visible()) {
      // Repeated: the next occurrence of the stored time, today or tomorrow.
      const DateTime now_time = texts_.TextToTime(texts_.TimeToText(clock_.Now()));
      if (texts_.TextToTime(settings.time_text) > now_time) {
        settings.date_text = texts_.DateToText(clock_.Now());
      } else {
        settings.date_text = texts_.DateToText(clock_.Now() + 1.0);
      }
      DateTimePicker1.SetDate(texts_.TextToDate(settings.date_text));
    }
    DateTimePicker1.SetTime(texts_.TextToTime(settings.time_text));
    if (clock_.Now() > DateTimePicker1.Value()) {
      dialogs_.ShowMessage(MsgExpired);
      return;
    }
    Target = DateTimePicker1.Value();
  } else {
    const std::int32_t minutes = RZFenZhong.IntValue();
    Target = clock_.Now() + minutes / kMinutesPerDay;
  }

  // A hand-edited kind: the name stays as it was.
  if (const ActionEntry* action = FindAction(settings.action)) ActionName = action->name;

  RzStatusPane1.SetCaption(MsgRunning);
  RzStatusPane2.SetCaption(ActionName + ":" + texts_.DateTimeToText(Target));
  GBOption.SetVisible(false);
  GBSet.SetEnabled(false);
  BTNStart.SetVisible(false);
  BTNStop.SetVisible(true);
  LabInfo.SetVisible(true);
  Timer1->SetEnabled(true);
  TrayIcon1.MinimizeToTray();
}

void TFormKestrune::BTNStopClick() {
  RzStatusPane1.SetCaption(MsgIdle);
  RzStatusPane2.SetCaption("");
  ActionName.clear();
  LabInfo.SetCaption("");
  TrayIcon1.SetHint(TrayTitle);
  GBOption.SetVisible(true);
  GBSet.SetEnabled(true);
  BTNStart.SetVisible(true);
  BTNStop.SetVisible(false);
  LabInfo.SetVisible(false);
  Timer1->SetEnabled(false);
}

}  // namespace kestrune
