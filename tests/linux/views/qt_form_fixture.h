#pragma once

#include <memory>
#include <string>
#include <vector>

#include "linux/services/qt_application_host.h"
#include "linux/services/qt_dialogs.h"
#include "linux/views/main_window.h"
#include "linux/views/message_boxes.h"
#include "tests/support/harness.h"

namespace kestrune {

// The main window's form on fakes (clock, timers, power, files), with the
// real Qt widgets, application host and dialogs on top; the dialogs' boxes
// are answered through the same seam the whole-program tests use.
struct QtFormFixture {
  static constexpr const char* kExecutable = "/opt/kestrune/kestrune";
  static constexpr const char* kIniPath = "/opt/kestrune/Kestrune.ini";

  QtFormFixture() {
    harness.use.dialogs = &dialogs;
    harness.use.application = &app;
    harness.executable = kExecutable;
  }

  void Start() {
    harness.preferred_languages = languages;
    harness.Start([this](MainForm& main) {
      window = std::make_unique<QtMainWindow>(main, app, locale);
      app.AddWindow(
          window.get(), [&main] { return main.window.Visible(); }, true);
    });
    form = harness.form;
    warn = harness.warn;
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

  ScriptedMessageBoxes boxes;
  QtDialogs dialogs{boxes};
  // Outside a running loop, QCoreApplication::exit would end every later one.
  QtApplicationHost app{[] {}};
  std::vector<std::string> languages = {"zh-CN"};
  // After the Qt services, which its forms use until they are gone.
  Harness harness;
  FakeClock& clock = harness.clock;
  FakeTimerFactory& timers = harness.timers;
  FixedLocaleFormats& locale = harness.locale;
  RecordingPower& power = harness.power;
  RecordingShell& shell = harness.shell;
  MemoryFileStore& files = harness.files;
  MainForm* form = nullptr;
  WarningForm* warn = nullptr;
  // Before the forms it mirrors.
  std::unique_ptr<QtMainWindow> window;
};

}  // namespace kestrune
