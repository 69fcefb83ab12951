#pragma once

#include "core/controls/controls.h"

namespace kestrune {

class LocaleFormats;

// The controls of the main window with their design state: date mode, repeat
// off, action 1, the three check boxes clear, idle look.
struct MainWindowControls {
  explicit MainWindowControls(const LocaleFormats& formats);

  static constexpr const char* kDesignCaption = "NivoKestrune V$V$(定时关机)";
  static constexpr int kClientWidth = 486;
  static constexpr int kClientHeight = 302;

  Form Window;

  Label LabInfo;
  CheckBox CBAutoRun;
  GroupBox GBSet;
  GroupBox RzGroupBox2;
  Label Label1;
  RadioButton RBDateTime;
  RadioButton RBDe;
  CheckBox CBRepeat;
  Label Label2;
  DateTimePicker DateTimePicker1;
  Label Label3;
  DateTimePicker DateTimePicker2;
  NumericEdit RZFenZhong;
  Label Label4;
  GroupBox GBOption;
  RadioButton RBShutdown;
  RadioButton RBLogoff;
  RadioButton RBRestart;
  RadioButton RBForce;
  RadioButton RBStandby;
  RadioButton RBDormancy;
  CheckBox CBWarn;
  Button BTNCloseScreen;
  Button BTNStart;
  Button BTNStop;
  Button BTNAtOnce;
  Button BTNUpdate;
  GroupBox RzStatusBar1;
  StatusPane RzClockStatus2;
  StatusPane RzStatusPane1;
  StatusPane RzStatusPane2;
  Button RzGlyphStatus1;
  Button RzGlyphStatus2;

  // The window's tab order, as laid out.
  std::vector<Control*> TabOrder() const;
};

}  // namespace kestrune
