#pragma once

#include <memory>
#include <string>

#include "tests/support/harness.h"

namespace kestrune {

// The Windows program's own services where a test puts them; the harness's
// fakes everywhere else.
struct WindowsServices {
  StartupList* startup = nullptr;
  FileStore* files = nullptr;
  const SettingsLocation* location = nullptr;
  std::string executable = Harness::kExecutable;
};

// The main form on those services, before its start-up.
inline std::unique_ptr<MainForm> MakeForm(Harness& h, const WindowsServices& services = {}) {
  return std::make_unique<MainForm>(
      ProgramServices{h.clock, h.timers, h.locale, h.dialogs, h.power,
                      services.startup != nullptr ? *services.startup : h.startup, h.shell,
                      services.files != nullptr ? *services.files : h.files,
                      services.location != nullptr ? *services.location : h.location, h.app,
                      services.executable, h.arguments});
}

inline void RunStartUp(MainForm& form) {
  form.Dispatch([&form] { form.StartUp(); });
}

// The main form on those services, after its start-up.
inline std::unique_ptr<MainForm> StartForm(Harness& h, const WindowsServices& services) {
  auto form = MakeForm(h, services);
  RunStartUp(*form);
  return form;
}

}  // namespace kestrune
