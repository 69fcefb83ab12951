#include "core/program/dialogs.h"
#include "core/program/shell.h"
#include "core/schedule/main_form.h"

namespace kestrune {

void MainForm::OnActivate() {
  if (warning_cancelled) return;
  if (auto_started) {
    tray.MinimizeToTray();
    auto_started = false;
  }
  if (settings.repeat_daily) OnStart();
}

void MainForm::OnRestoredFromTray() {
  window.Show();
}

void MainForm::OnTrayShow() {
  tray.RestoreFromTray();
}

void MainForm::OnTrayExit() {
  Close();
}

void MainForm::CloseQuery(bool& can_close) {
  if (action_issued) {
    can_close = true;
    return;
  }
  can_close = dialogs_.AskYesNo(confirm_exit_text);
}

bool MainForm::Close() {
  bool can_close = true;
  CloseQuery(can_close);
  if (can_close) application_.Terminate();
  return can_close;
}

void MainForm::OnHelpPane() {}

void MainForm::OnHomePane() {
  shell_.OpenUrl(home_url);
}

void MainForm::OnUpdate() {
  shell_.OpenUrl(update_url);
}

}  // namespace kestrune
