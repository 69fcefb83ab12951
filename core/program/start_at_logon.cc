#include "core/program/command_line.h"
#include "core/program/main_form.h"
#include "core/program/shell.h"
#include "core/program/startup_list.h"

namespace kestrune {

std::string QuotedCommandLine(const StartupCommand& command) {
  std::string line = "\"" + command.executable + "\"";
  for (const std::string& argument : command.arguments) line += " " + argument;
  return line;
}

void MainForm::ShowStartAtLogonAsTheSystemHoldsIt() {
  // Start-up, while `loading` keeps the handler from writing: the entry may
  // have been deleted, or turned off in the system's start-up settings, since
  // the option was saved.
  const StartupEntryState state = services_.startup_list.ReadEntry(kStartupEntryName);
  if (state == StartupEntryState::kNotKept) return;
  settings.start_at_logon = state == StartupEntryState::kEnabled;
  start_at_logon_box.SetChecked(settings.start_at_logon);
}

void MainForm::OnStartAtLogonClick() {
  if (loading_ || putting_back_start_at_logon_) return;
  // What the settings file says until this change is saved.
  const bool saved = settings.start_at_logon;
  const bool wanted = start_at_logon_box.Checked();
  if (wanted &&
      services_.startup_list.ReadEntry(kStartupEntryName) == StartupEntryState::kDisabledBySystem) {
    // Writing the entry again would leave it off; the system's own setting is
    // the user's to change, so they are sent there. The box goes back to the
    // real state without the handler deleting the entry the setting refers to.
    PutBackStartAtLogon(false);
    Set(SettingKey::kStartAtLogon, false);
    dialogs_.ShowMessage(user_texts_[Text::kStartAtLogonDisabledBySystem]);
    const std::string page = services_.startup_list.SystemSettingsPage();
    if (!page.empty()) services_.shell.OpenUrl(page);
    return;
  }
  settings.start_at_logon = wanted;
  if (wanted) {
    try {
      services_.startup_list.WriteEntry(kStartupEntryName,
                                        {services_.executable_path, {kAutoStartArgument}});
    } catch (...) {
      // Unticking raises this handler again, nested: that run saves the option
      // as off and deletes the entry. The error itself is not shown.
      settings.start_at_logon = false;
      start_at_logon_box.SetChecked(false);
      Set(SettingKey::kStartAtLogon, false);
      return;
    }
  }
  try {
    Set(SettingKey::kStartAtLogon, wanted);
  } catch (...) {
    // The file still says the old choice (a full disk, a read-only file), and
    // the next start goes by the file: the entry and the box go back to it, so
    // that all three tell the same, and the save's error is shown.
    if (wanted != saved) {
      if (wanted) services_.startup_list.DeleteEntry(kStartupEntryName);
      PutBackStartAtLogon(saved);
    }
    throw;
  }
  // Deleted once the file says off: a full disk lets an entry be deleted, but
  // not written back.
  if (!wanted) services_.startup_list.DeleteEntry(kStartupEntryName);
}

void MainForm::PutBackStartAtLogon(bool choice) {
  settings.start_at_logon = choice;
  // The box's click must not change the entry or the file again.
  struct Quiet {
    bool& flag;
    explicit Quiet(bool& f) : flag(f) { flag = true; }
    ~Quiet() { flag = false; }
  } quiet(putting_back_start_at_logon_);
  start_at_logon_box.SetChecked(choice);
}

}  // namespace kestrune
