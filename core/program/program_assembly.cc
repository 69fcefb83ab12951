#include "core/program/program_assembly.h"

#include "core/program/command_line.h"
#include "core/program/program_commands.h"
#include "core/program/startup_list.h"
#include "core/schedule/warning_form.h"
#include "core/settings/file_store.h"
#include "core/settings/settings_location.h"

namespace kestrune {
namespace {

// What saves cut short by a crash or a kill left beside the settings file
// and the start-up entry goes before the first read; a save in progress, of
// the program in another session of the user's, is too young to count.
ProgramServices RemoveStaleTemporaries(ProgramServices services) {
  services.files.RemoveStaleTemporaries(
      services.settings_location.SettingsPath(AppPathOf(services.executable_path)));
  services.startup_list.RemoveStaleTemporaries(kStartupEntryName);
  return services;
}

}  // namespace

ProgramAssembly::ProgramAssembly(ProgramServices services, const UtcOffset& utc_offset)
    : timers_(services.timers),
      utc_offset_(utc_offset),
      form_(std::make_unique<MainForm>(RemoveStaleTemporaries(std::move(services)))) {}

// Defined here because the unique_ptr members need the complete types to delete them.
ProgramAssembly::~ProgramAssembly() = default;

void ProgramAssembly::StartUp() {
  form_->Dispatch([this] { form_->StartUp(); });
  form_->WatchPolicy();
  commands_ = std::make_unique<ProgramCommands>(*form_, utc_offset_);
}

WarningForm& ProgramAssembly::AttachWarningForm(BlockerSource* blockers,
                                                WarningDisplay* shown_through) {
  warning_ = std::make_unique<WarningForm>(form_->GetSchedule(), timers_, form_->Dispatcher());
  form_->AttachWarningForm(warning_.get(), shown_through);
  if (blockers != nullptr) warning_->WatchBlockers(*blockers);
  return *warning_;
}

void ProgramAssembly::ShowAtStart(bool in_tray) {
  if (in_tray) {
    form_->Dispatch([this] { form_->tray.MinimizeToTray(); });
  } else {
    form_->Dispatch([this] { form_->window.Show(); });
  }
  // The administrator's plan arms at every start, shown or not; the warning
  // form is attached by now.
  form_->Dispatch([this] { form_->ArmAdministratorsPlan(); });
}

}  // namespace kestrune
