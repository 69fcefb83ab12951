#include "core/program/command_line.h"
#include "core/program/main_form.h"
#include "core/program/startup_list.h"

namespace kestrune {
namespace {

constexpr const char* kStartupEntryName = "Kestrune";

}  // namespace

std::string QuotedCommandLine(const StartupCommand& command) {
  std::string line = "\"" + command.executable + "\"";
  for (const std::string& argument : command.arguments) line += " " + argument;
  return line;
}

void MainForm::OnStartAtLogonClick() {
  if (loading_) return;
  // What the settings file says until this change is saved.
  const bool saved = settings.start_at_logon;
  settings.start_at_logon = start_at_logon_box.Checked();
  if (settings.start_at_logon) {
    try {
      startup_list_.WriteEntry(kStartupEntryName, {executable_path_, {kAutoStartArgument}});
    } catch (...) {
      // Unticking raises this handler again, nested: that run deletes the entry
      // and saves the option as off. The error itself is not shown.
      settings.start_at_logon = false;
      start_at_logon_box.SetChecked(false);
    }
  } else {
    startup_list_.DeleteEntry(kStartupEntryName);
  }
  try {
    Set(SettingKey::kStartAtLogon, settings.start_at_logon);
  } catch (...) {
    // The file still says the old choice (a full disk, a read-only file), and
    // the next start goes by the file: put the box back to it, which runs this
    // handler again, nested, to put the entry back as well. Both then tell the
    // same, and the save's error is shown.
    if (settings.start_at_logon != saved) {
      settings.start_at_logon = saved;
      start_at_logon_box.SetChecked(saved);
    }
    throw;
  }
}

}  // namespace kestrune
