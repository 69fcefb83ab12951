#include "core/base/dialogs.h"
#include "core/base/user_texts.h"
#include "core/program/main_form.h"
#include "core/program/shell.h"

namespace kestrune {

void MainForm::OnActivate() {
  if (schedule.WarningCancelled()) return;
  const bool first_after_logon = auto_started;
  if (auto_started) {
    tray.MinimizeToTray();
    auto_started = false;
  }
  // The administrator's plan is armed already; pressing Start again would
  // give back the postpones this occurrence has used.
  if (policy_.Plan()) {
    ArmAdministratorsPlan();
    return;
  }
  // A condition plan ends once carried out: only the start from the logon
  // list arms it. Bringing the window back while one waits (the window's or
  // a command's) keeps it and what it has counted.
  const bool waiting = !schedule.Status().conditions.empty();
  if (settings.repeat_daily && !waiting && (!settings.condition_mode || first_after_logon))
    StartSchedule();
}

void MainForm::OnRestoredFromTray() {
  // The session may have changed while the window was away (a compositor or
  // a display service restarted).
  ShowScreenOffAvailability();
  window.Show();
}

void MainForm::OnTrayShow() {
  tray.RestoreFromTray();
}

void MainForm::OnTrayExit() {
  Close();
}

void MainForm::CloseQuery(bool& can_close) {
  if (schedule.ActionIssued()) {
    can_close = true;
    return;
  }
  // Leaving would stop the plan the administrator lets nobody stop.
  if (!policy_.Limits().allow_stop && schedule.Status().armed) {
    dialogs_.ShowMessage(user_texts_[Text::kSetByAdministrator]);
    can_close = false;
    return;
  }
  can_close = dialogs_.AskYesNo(user_texts_[Text::kConfirmExit]);
}

bool MainForm::EndSessionQuery() {
  if (session_ending) session_ending();
  return true;
}

bool MainForm::Close() {
  bool can_close = true;
  CloseQuery(can_close);
  if (can_close) services_.application.Terminate();
  return can_close;
}

void MainForm::OnHelpPane() {}

void MainForm::OnHomePane() {
  services_.shell.OpenUrl(home_url);
}

void MainForm::OnUpdate() {
  services_.shell.OpenUrl(update_url);
}

}  // namespace kestrune
