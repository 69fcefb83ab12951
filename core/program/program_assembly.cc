#include "core/program/program_assembly.h"

#include "core/program/program_commands.h"
#include "core/schedule/warning_form.h"

namespace kestrune {

ProgramAssembly::ProgramAssembly(ProgramServices services, const UtcOffset& utc_offset)
    : timers_(services.timers),
      utc_offset_(utc_offset),
      form_(std::make_unique<MainForm>(std::move(services))) {}

ProgramAssembly::~ProgramAssembly() = default;

void ProgramAssembly::StartUp() {
  form_->Dispatch([this] { form_->StartUp(); });
  commands_ = std::make_unique<ProgramCommands>(*form_, utc_offset_);
}

WarningForm& ProgramAssembly::AttachWarningForm(BlockerSource* blockers,
                                                WarningDisplay* shown_through) {
  warning_ = std::make_unique<WarningForm>(form_->schedule, timers_, form_->Dispatcher());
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
}

}  // namespace kestrune
