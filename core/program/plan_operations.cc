#include "core/program/main_form.h"

namespace kestrune {

void MainForm::ChangePlan(const PlanChange& change) {
  // Each option as its control would set it, so the same handler stores and
  // saves it; one event each, so a file that refuses one write leaves the
  // next option to be set.
  if (change.repeat) Dispatch([this, &change] { repeat_box.SetChecked(*change.repeat); });
  if (change.days) Dispatch([this, &change] { SetDays(*change.days); });
  if (change.moment) {
    const DateTime moment = *change.moment;
    Dispatch([this] { date_mode_button.SetChecked(true); });
    // The date counts for a one-off moment; a daily one finds its own day.
    if (!settings.repeat_daily) {
      Dispatch([this, moment] {
        date_picker.SetValue(CombineDateAndTime(DatePart(moment), date_picker.Value()));
        OnDateChange();
      });
    }
    Dispatch([this, moment] {
      time_picker.SetValue(CombineDateAndTime(time_picker.Value(), TimePart(moment)));
      OnTimeChange();
    });
  } else if (change.minutes) {
    const int minutes = *change.minutes;
    Dispatch([this] { countdown_mode_button.SetChecked(true); });
    Dispatch([this, minutes] { minutes_edit.SetIntValue(minutes); });
  }
  if (change.action) {
    // A kind the window has no button for is stored as a button would store it.
    RadioButton* button = ActionButton(*change.action);
    Dispatch([this, button, kind = *change.action] {
      if (button) {
        button->SetChecked(true);
      } else {
        OnActionPicked(kind);
      }
    });
  }
  if (change.warn) Dispatch([this, &change] { warn_box.SetChecked(*change.warn); });
}

void MainForm::StopSchedule() {
  // The button is disabled then; the other ways in ask the policy themselves.
  if (!policy_.Limits().allow_stop) return;
  schedule.Stop();
}

}  // namespace kestrune
