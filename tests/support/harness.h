#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/utc_offset.h"
#include "core/program/main_form.h"
#include "core/program/program_assembly.h"
#include "core/schedule/warning_form.h"
#include "core/settings/settings_location.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_conditions.h"
#include "tests/support/fake_policy_source.h"
#include "tests/support/fake_services.h"
#include "tests/support/fake_timers.h"
#include "tests/support/memory_file_store.h"
#include "tests/support/pinned_locales.h"

namespace kestrune {

// A time zone that keeps one offset all year.
struct FixedUtcOffset : UtcOffset {
  int MinutesAt(DateTime) const override { return minutes; }
  int minutes = 0;
};

// The whole program on fakes: a hand-driven clock and timers, recorded boxes,
// power requests, start-up list and shell, and the settings file in memory.
// Start() puts the program together as its entry does. A test that needs a
// real service, or fakes of its own, puts it in `use`.
struct Harness {
  static constexpr const char* kExecutable = "C:\\Program Files\\Kestrune\\Kestrune.exe";
  static constexpr const char* kIniPath = "C:\\Program Files\\Kestrune\\Kestrune.ini";

  // What stands in for the harness's own fakes; null keeps the fake.
  struct Substitutes {
    Clock* clock = nullptr;
    TimerFactory* timers = nullptr;
    const LocaleFormats* locale = nullptr;
    Dialogs* dialogs = nullptr;
    PowerRequests* power = nullptr;
    StartupList* startup = nullptr;
    FileStore* files = nullptr;
    const SettingsLocation* location = nullptr;
    ApplicationHost* application = nullptr;
    // The platform's own condition sources, or fakes of a test's.
    std::optional<ConditionSources> conditions;
  };

  Harness()
      : clock(2026, 12, 15, 10, 0, 0, 250),
        timers(clock),
        locale(ChineseStyleFormats()),
        conditions(clock) {}

  // The main form, `views` on it before its start-up (as a front-end builds
  // its main window), then the warning form. The window is not shown yet.
  void Start(const std::function<void(MainForm&)>& views = {}) {
    program = std::make_unique<ProgramAssembly>(Services(), offset);
    form = &program->Form();
    if (views) views(*form);
    program->StartUp();
    warn = &program->AttachWarningForm();
  }

  ProgramServices Services() {
    return ProgramServices{Pick(use.clock, clock),
                           Pick(use.timers, timers),
                           Pick(use.locale, locale),
                           Pick(use.dialogs, dialogs),
                           Pick(use.power, power),
                           Pick(use.startup, startup),
                           shell,
                           Pick(use.files, files),
                           Pick(use.location, location),
                           Pick(use.application, app),
                           executable,
                           arguments,
                           nullptr,
                           preferred_languages,
                           &capabilities,
                           use.conditions ? *use.conditions : conditions.Sources(),
                           file_picker,
                           &policy};
  }

  void PutIni(const std::string& contents) { files.Put(kIniPath, contents); }
  std::string Ini() const { return files.Contents(kIniPath); }

  FakeClock clock;
  FakeTimerFactory timers;
  FixedLocaleFormats locale;
  RecordingDialogs dialogs;
  RecordingPower power;
  FakeCapabilities capabilities;
  FakeConditionSources conditions;
  // None set: the program as it is without an administrator.
  FakePolicySource policy;
  FakeStartupList startup;
  RecordingShell shell;
  MemoryFileStore files;
  BesideExecutable location;
  FakeApplicationHost app;
  FixedUtcOffset offset;
  Substitutes use;
  std::string executable = kExecutable;
  std::vector<std::string> arguments;
  std::vector<std::string> preferred_languages = {"zh-CN"};
  // None by default: the program is typed.
  FilePicker* file_picker = nullptr;
  std::unique_ptr<ProgramAssembly> program;
  // The assembly's forms, once started.
  MainForm* form = nullptr;
  WarningForm* warn = nullptr;

 private:
  template <typename T, typename Fake>
  static T& Pick(T* substitute, Fake& fake) {
    return substitute != nullptr ? *substitute : fake;
  }
};

}  // namespace kestrune
