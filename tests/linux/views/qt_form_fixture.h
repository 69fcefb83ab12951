#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/program/main_form.h"
#include "core/schedule/warning_form.h"
#include "core/settings/settings_location.h"
#include "linux/services/qt_application_host.h"
#include "linux/services/qt_dialogs.h"
#include "linux/views/main_window.h"
#include "linux/views/message_boxes.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_services.h"
#include "tests/support/fake_timers.h"
#include "tests/support/memory_file_store.h"
#include "tests/support/pinned_locales.h"

namespace kestrune {

// The main window's form on fakes (clock, timers, power, files), with the
// real Qt widgets, application host and dialogs on top; the dialogs' boxes
// are answered through the same seam the whole-program tests use.
struct QtFormFixture {
  static constexpr const char* kExecutable = "/opt/kestrune/kestrune";
  static constexpr const char* kIniPath = "/opt/kestrune/Kestrune.ini";

  QtFormFixture()
      : clock(2026, 12, 15, 10, 0, 0, 250),
        timers(clock),
        locale(ChineseStyleFormats()),
        // Outside a running loop, QCoreApplication::exit would end every later one.
        app([] {}) {}

  void Start() {
    form = std::make_unique<MainForm>(ProgramServices{clock, timers, locale, dialogs, power,
                                                      startup, shell, files, location, app,
                                                      kExecutable, arguments, nullptr, languages});
    window = std::make_unique<QtMainWindow>(*form, app, locale);
    app.AddWindow(
        window.get(), [this] { return form->window.Visible(); }, true);
    form->Dispatch([this] { form->StartUp(); });
    warn = std::make_unique<WarningForm>(form->schedule, timers, form->Dispatcher());
    form->AttachWarningForm(warn.get());
  }

  template <typename W>
  W* Widget(const Control& control) const {
    return window->Widgets().As<W>(control);
  }
  std::string Ini() const { return files.Contents(kIniPath); }
  // The value the settings file holds for `key` (in any section); empty
  // when it holds none.
  std::string IniValue(const std::string& key) const {
    const std::string ini = "\n" + Ini();
    const std::size_t at = ini.find("\n" + key + "=");
    if (at == std::string::npos) return "";
    const std::size_t begin = at + key.size() + 2;
    return ini.substr(begin, ini.find_first_of("\r\n", begin) - begin);
  }

  FakeClock clock;
  FakeTimerFactory timers;
  FixedLocaleFormats locale;
  ScriptedMessageBoxes boxes;
  QtDialogs dialogs{boxes};
  RecordingPower power;
  FakeStartupList startup;
  RecordingShell shell;
  MemoryFileStore files;
  BesideExecutable location;
  QtApplicationHost app;
  std::vector<std::string> arguments;
  std::vector<std::string> languages = {"zh-CN"};
  std::unique_ptr<MainForm> form;
  std::unique_ptr<QtMainWindow> window;
  std::unique_ptr<WarningForm> warn;
};

}  // namespace kestrune
