/*
 * Flattens the visible timing controls into one string of their names, and holds such strings for
 * the date, repeat, countdown and condition layouts to compare with it.
 */
#pragma once

#include <chrono>
#include <string>

#include "core/controls/main_window_controls.h"

namespace kestrune {

// Which of the timing controls are shown, in layout order, as one string that
// compares and prints well.
inline std::string TimingLook(const MainWindowControls& f) {
  std::string look;
  auto add = [&look](const Control& c) {
    if (!c.Visible()) return;
    // The space goes in only before a later visible name, so hidden controls leave no gap or
    // leading space.
    if (!look.empty()) look += " ";
    look += c.Name();
  };
  add(f.date_label);
  add(f.date_picker);
  for (std::chrono::weekday day : f.DaysInWeekOrder()) add(f.DayToggle(day));
  add(f.time_label);
  add(f.time_picker);
  add(f.minutes_edit);
  add(f.minutes_label);
  for (const Control* c : f.ConditionRow()) add(*c);
  return look;
}

inline constexpr const char* kDateLook = "Label2 DateTimePicker1 Label3 DateTimePicker2";
// Monday comes first here, so this matches only while DaysInWeekOrder() starts the week on Monday.
inline constexpr const char* kRepeatLook =
    "CBDayMon CBDayTue CBDayWed CBDayThu CBDayFri CBDaySat CBDaySun Label3 DateTimePicker2";
inline constexpr const char* kCountdownLook = "RZFenZhong Label4";
inline constexpr const char* kConditionLook =
    "CBWaitProgram EDProgram CBWaitAway EDAwayMinutes LabAwayMinutes CBWaitPlayback CBWaitQuiet "
    "EDQuietMinutes LabQuietMinutes LabQuietCpu EDQuietCpu LabQuietCpuUnit LabQuietNet EDQuietNet "
    "LabQuietNetUnit";

}  // namespace kestrune
