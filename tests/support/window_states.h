#pragma once

#include <functional>
#include <vector>

#include "core/base/action_kind.h"
#include "core/program/main_form.h"
#include "core/schedule/warning_form.h"
#include "tests/support/fake_timers.h"

namespace kestrune {

// The languages the program speaks, each with the Start button's caption
// (UTF-8) that shows the language was taken.
struct SpokenLanguage {
  const char* tag;
  const char* start_caption;
};
inline constexpr SpokenLanguage kSpokenLanguages[] = {
    {"zh-CN", "开始"}, {"zh-TW", "開始"}, {"en", "Start"}};

// A state the main window shows, and the user's steps into it.
struct WindowState {
  const char* name;
  std::function<void()> enter;
};

// The main window's states in the order a check walks them, each entered
// from the one before: date mode as started, countdown mode, then armed (Start
// pressed and the first second counted), which leaves the schedule armed.
inline std::vector<WindowState> MainWindowStates(MainForm& form, FakeTimerFactory& timers) {
  return {
      {"date mode", [] {}},
      {"countdown mode",
       [&form] { form.Dispatch([&form] { form.countdown_mode_button.UserClick(); }); }},
      {"armed",
       [&form, &timers] {
         form.Dispatch([&form] { form.start_button.UserClick(); });
         timers.Advance(1000);
       }},
  };
}

// The warning window with its count running, as the schedule opens it.
inline void OpenWarningCount(WarningForm& warn, ActionKind action = ActionKind::kShutDown) {
  warn.OpenCount(30, action);
}

// The widest program name the run-a-command warning shows: as many of the
// widest letter as it keeps.
inline constexpr const char* kWidestCommand =
    "/usr/local/bin/WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW.sh";

}  // namespace kestrune
