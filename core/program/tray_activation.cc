#include "core/schedule/form_kestrune.h"
#include "core/program/dialogs.h"
#include "core/program/shell.h"

namespace kestrune {

void TFormKestrune::FormActivate() {
  if (WarnCancelled) return;
  if (AutoStarted) {
    TrayIcon1.MinimizeToTray();
    AutoStarted = false;
  }
  if (settings.repeat_daily) BTNStartClick();
}

void TFormKestrune::TrayIconRestoreApp() { Window.Show(); }

void TFormKestrune::NShowClick() { TrayIcon1.RestoreFromTray(); }

void TFormKestrune::NExitClick() { Close(); }

void TFormKestrune::FormCloseQuery(bool& can_close) {
  if (ActionIssued) {
    can_close = true;
    return;
  }
  can_close = dialogs_.AskYesNo(MsgConfirmExit);
}

bool TFormKestrune::Close() {
  bool can_close = true;
  FormCloseQuery(can_close);
  if (can_close) application_.Terminate();
  return can_close;
}

void TFormKestrune::RzGlyphStatus1Click() {}

void TFormKestrune::RzGlyphStatus2Click() { shell_.OpenUrl(HomeURL); }

void TFormKestrune::BTNUpdateClick() { shell_.OpenUrl(UpdateURL); }

}  // namespace kestrune
