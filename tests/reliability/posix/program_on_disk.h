#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/program/main_form.h"
#include "core/schedule/warning_form.h"
#include "core/settings/file_store.h"
#include "core/settings/settings_location.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_services.h"
#include "tests/support/fake_timers.h"
#include "tests/support/pinned_locales.h"

namespace kestrune {

// The whole program on fakes, as the test harness has it, except that its
// settings file is a real file in `directory`, written through the system's
// file store. The clock stands in the middle of December 2026.
struct ProgramOnDisk {
  explicit ProgramOnDisk(std::string directory)
      : clock(2026, 12, 15, 10, 0, 0, 250),
        timers(clock),
        locale(ChineseStyleFormats()),
        executable(directory + "/kestrune") {}

  void Start() {
    form = std::make_unique<MainForm>(ProgramServices{clock,
                                                      timers,
                                                      locale,
                                                      dialogs,
                                                      power,
                                                      startup,
                                                      shell,
                                                      SystemFileStore(),
                                                      location,
                                                      app,
                                                      executable,
                                                      {}});
    form->Dispatch([this] { form->StartUp(); });
    warn = std::make_unique<WarningForm>(form->schedule, timers, form->Dispatcher());
    form->AttachWarningForm(warn.get());
    form->window.Show();
  }

  std::string IniPath() const { return form->SettingsPath(); }

  // The last box shown, or "" when none was.
  std::string LastBox() const { return dialogs.log.empty() ? std::string() : dialogs.log.back(); }

  FakeClock clock;
  FakeTimerFactory timers;
  FixedLocaleFormats locale;
  RecordingDialogs dialogs;
  RecordingPower power;
  FakeStartupList startup;
  RecordingShell shell;
  BesideExecutable location;
  FakeApplicationHost app;
  std::string executable;
  std::unique_ptr<MainForm> form;
  std::unique_ptr<WarningForm> warn;
};

}  // namespace kestrune
