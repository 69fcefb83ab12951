#pragma once

#include <string>

#include "core/settings/file_store.h"
#include "tests/support/harness.h"

namespace kestrune {

// The whole program on the harness's fakes, except that its settings file is
// a real file in `directory`, written through the system's file store. The
// clock stands in the middle of December 2026.
struct ProgramOnDisk : Harness {
  explicit ProgramOnDisk(const std::string& directory) {
    use.files = &SystemFileStore();
    executable = directory + "/kestrune";
  }

  // Started with the window shown.
  void Start() {
    Harness::Start();
    program->ShowAtStart(/*in_tray=*/false);
  }

  std::string IniPath() const { return form->SettingsPath(); }

  // The last box shown, or "" when none was.
  std::string LastBox() const { return dialogs.log.empty() ? std::string() : dialogs.log.back(); }
};

}  // namespace kestrune
