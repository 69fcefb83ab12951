#include "core/schedule/form_kestrune.h"

namespace kestrune {

void TFormKestrune::RBDateTimeClick() {
  if (RBDateTime.Checked()) {
    Label2.SetVisible(true);
    DateTimePicker1.SetVisible(true);
    if (settings.repeat_daily) {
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
  settings.date_mode = RBDateTime.Checked();
  SaveSetting(SettingKey::kDateMode);
}

void TFormKestrune::CBRepeatClick() {
  // Also while loading: the date picker's visibility decides the time repair.
  settings.repeat_daily = CBRepeat.Checked();
  if (RBDateTime.Checked()) {
    Label2.SetVisible(!settings.repeat_daily);
    DateTimePicker1.SetVisible(!settings.repeat_daily);
  } else {
    Label2.SetVisible(false);
    DateTimePicker1.SetVisible(false);
  }
  if (!Loading) SaveSetting(SettingKey::kRepeatDaily);
}

void TFormKestrune::CBWarnClick() {
  if (Loading) return;
  settings.warn = CBWarn.Checked();
  SaveSetting(SettingKey::kWarn);
}

void TFormKestrune::DateTimePicker1Change() {
  if (Loading) return;
  settings.date_text = texts_.DateToText(DateTimePicker1.Value());
  SaveSetting(SettingKey::kDate);
}

void TFormKestrune::DateTimePicker2Change() {
  if (Loading) return;
  settings.time_text = texts_.TimeToText(DateTimePicker2.Value());
  SaveSetting(SettingKey::kTime);
}

void TFormKestrune::RZFenZhongChange() {
  if (Loading) return;
  settings.minutes = RZFenZhong.IntValue();
  SaveSetting(SettingKey::kMinutes);
}

void TFormKestrune::RBShutdownClick(ActionKind kind) {
  if (Loading) return;
  settings.action = kind;
  SaveSetting(SettingKey::kAction);
}

}  // namespace kestrune
