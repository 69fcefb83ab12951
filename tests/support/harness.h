#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/program/main_form.h"
#include "core/schedule/warning_form.h"
#include "core/settings/settings_location.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_services.h"
#include "tests/support/fake_timers.h"
#include "tests/support/memory_file_store.h"
#include "tests/support/pinned_locales.h"

namespace kestrune {

// The whole program on fakes: a hand-driven clock and timers, recorded boxes,
// power requests, start-up list and shell, and the settings file in memory.
// Start() runs what the program entry runs: main window with its start-up,
// then the warning window.
struct Harness {
  static constexpr const char* kExecutable = "C:\\Program Files\\Kestrune\\Kestrune.exe";
  static constexpr const char* kIniPath = "C:\\Program Files\\Kestrune\\Kestrune.ini";

  Harness() : clock(2026, 12, 15, 10, 0, 0, 250), timers(clock), locale(ChineseStyleFormats()) {}

  void Start() {
    form = std::make_unique<MainForm>(
        ProgramServices{clock, timers, locale, dialogs, power, startup, shell, files, location, app,
                        kExecutable, arguments, nullptr, preferred_languages});
    form->Dispatch([this] { form->StartUp(); });
    warn = std::make_unique<WarningForm>(form->schedule, timers, form->Dispatcher());
    form->AttachWarningForm(warn.get());
  }

  void PutIni(const std::string& contents) { files.Put(kIniPath, contents); }
  std::string Ini() const { return files.Contents(kIniPath); }

  FakeClock clock;
  FakeTimerFactory timers;
  FixedLocaleFormats locale;
  RecordingDialogs dialogs;
  RecordingPower power;
  FakeStartupList startup;
  RecordingShell shell;
  MemoryFileStore files;
  BesideExecutable location;
  FakeApplicationHost app;
  std::vector<std::string> arguments;
  std::vector<std::string> preferred_languages = {"zh-CN"};
  std::unique_ptr<MainForm> form;
  std::unique_ptr<WarningForm> warn;
};

}  // namespace kestrune
