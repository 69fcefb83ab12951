#pragma once

#include <string>

#include "core/controls/main_window_controls.h"

namespace kestrune {

// Which of the timing controls are shown, in layout order, as one string that
// compares and prints well.
inline std::string TimingLook(const MainWindowControls& f) {
  std::string look;
  auto add = [&look](const Control& c) {
    if (!c.Visible()) return;
    if (!look.empty()) look += " ";
    look += c.Name();
  };
  add(f.Label2);
  add(f.DateTimePicker1);
  add(f.Label3);
  add(f.DateTimePicker2);
  add(f.RZFenZhong);
  add(f.Label4);
  return look;
}

inline constexpr const char* kDateLook = "Label2 DateTimePicker1 Label3 DateTimePicker2";
inline constexpr const char* kRepeatLook = "Label3 DateTimePicker2";
inline constexpr const char* kCountdownLook = "RZFenZhong Label4";

}  // namespace kestrune
