#include "core/schedule/form_kestrune.h"

namespace kestrune {

void TFormKestrune::RBDateTimeClick(Control& sender) {
  if (RBDateTime.Checked()) {
    Label2.SetVisible(true);
    DateTimePicker1.SetVisible(true);
    if (RepeatRun) {
      Label2.SetVisible(false);
      DateTimePicker1.SetVisible(false);
    }
  } else {
    Label2.SetVisible(false);
    DateTimePicker1.SetVisible(false);
  }
  Label3.SetVisible(RBDateTime.Checked());
  DateTimePicker2.SetVisible(RBDateTime.Checked());
  RZFenZhong.SetVisible(RBDe.Checked());
  Label4.SetVisible(RBDe.Checked());
  if (Loading) return;
  DateMode = RBDateTime.Checked();
  SaveSetting(sender.Tag());
}

void TFormKestrune::CBRepeatClick(Control& sender) {
  // Also while loading: the date picker's visibility decides the time repair.
  RepeatRun = CBRepeat.Checked();
  if (RBDateTime.Checked()) {
    Label2.SetVisible(!RepeatRun);
    DateTimePicker1.SetVisible(!RepeatRun);
  } else {
    Label2.SetVisible(false);
    DateTimePicker1.SetVisible(false);
  }
  if (!Loading) SaveSetting(sender.Tag());
}

void TFormKestrune::CBWarnClick(Control& sender) {
  if (Loading) return;
  Warn = CBWarn.Checked();
  SaveSetting(sender.Tag());
}

void TFormKestrune::DateTimePicker1Change(Control& sender) {
  if (Loading) return;
  ShutDate = texts_.DateToText(DateTimePicker1.Value());
  SaveSetting(sender.Tag());
}

void TFormKestrune::DateTimePicker2Change(Control& sender) {
  if (Loading) return;
  ShutTime = texts_.TimeToText(DateTimePicker2.Value());
  SaveSetting(sender.Tag());
}

void TFormKestrune::RZFenZhongChange(Control& sender) {
  if (Loading) return;
  Minutes = RZFenZhong.IntValue();
  SaveSetting(sender.Tag());
}

void TFormKestrune::RBShutdownClick(Control& sender) {
  if (Loading) return;
  Action = sender.Tag() - 7;
  // All six buttons store under the one action key.
  SaveSetting(8);
}

}  // namespace kestrune
