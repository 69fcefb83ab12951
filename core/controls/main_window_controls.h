#pragma once

#include <chrono>
#include <vector>

#include "core/base/action_kind.h"
#include "core/base/user_texts.h"
#include "core/controls/controls.h"

namespace kestrune {

class LocaleFormats;

// The controls of the main window with their design state: date mode, repeat
// off, action 1, the three check boxes clear, every day toggle on, no
// condition ticked, idle look.
struct MainWindowControls {
  // Captioned in `texts`' language.
  MainWindowControls(const LocaleFormats& formats, const UserTexts& texts);

  static constexpr int kClientWidth = 486;
  // The action group's third row (lock, run a command) and fourth (the
  // command's program and arguments) below the design's two: what lies under
  // the group moves down by them.
  static constexpr int kAddedActionRows = 24 + 26;
  // The timing group's second row of editors, for the conditions: what lies
  // under the group moves down by it.
  static constexpr int kAddedTimingRows = 26;
  static constexpr int kClientHeight = 302 + kAddedTimingRows + kAddedActionRows;
  // The line under the options, in rows of 18 pixels: a countdown takes the
  // first; every condition a plan awaits at once, wrapped, takes them all.
  static constexpr int kCountdownLineRows = 4;

  Form window;

  Label countdown_label;
  CheckBox start_at_logon_box;
  GroupBox timing_group;
  GroupBox timing_mode_group;
  Label timing_mode_label;
  RadioButton date_mode_button;
  RadioButton countdown_mode_button;
  RadioButton condition_mode_button;
  CheckBox repeat_box;
  Label date_label;
  DateTimePicker date_picker;
  Label time_label;
  DateTimePicker time_picker;
  NumericEdit minutes_edit;
  Label minutes_label;
  // In the date picker's place while a moment repeats: one toggle per day of
  // the week, in the order they stand, from the locale's first day.
  ToggleButton day_toggles[7];
  // In the date and time pickers' place while the plan waits for conditions:
  // one box per condition, each with what it needs beside it, on two rows.
  CheckBox wait_program_box;
  TextEdit program_edit;
  CheckBox wait_away_box;
  NumericEdit away_minutes_edit;
  Label away_minutes_label;
  CheckBox wait_playback_box;
  CheckBox wait_quiet_box;
  NumericEdit quiet_minutes_edit;
  Label quiet_minutes_label;
  Label quiet_cpu_label;
  NumericEdit quiet_cpu_edit;
  Label quiet_cpu_unit_label;
  Label quiet_network_label;
  NumericEdit quiet_network_edit;
  Label quiet_network_unit_label;
  GroupBox action_group;
  RadioButton shut_down_button;
  RadioButton log_off_button;
  RadioButton restart_button;
  RadioButton forced_shut_down_button;
  RadioButton suspend_button;
  RadioButton hibernate_button;
  RadioButton lock_button;
  RadioButton run_command_button;
  Label command_label;
  TextEdit command_edit;
  Button command_browse_button;
  Label command_args_label;
  TextEdit command_args_edit;
  CheckBox warn_box;
  Button screen_off_button;
  Button start_button;
  Button stop_button;
  Button shut_down_now_button;
  Button update_button;
  GroupBox status_bar;
  StatusPane clock_pane;
  StatusPane state_pane;
  StatusPane target_pane;
  Button help_pane;
  Button home_pane;

  // The radio button that picks `kind`; null for a number that names no kind.
  RadioButton* ActionButton(ActionKind kind);
  const RadioButton* ActionButton(ActionKind kind) const {
    return const_cast<MainWindowControls*>(this)->ActionButton(kind);
  }

  // The toggle of `day`.
  ToggleButton& DayToggle(std::chrono::weekday day);
  const ToggleButton& DayToggle(std::chrono::weekday day) const {
    return const_cast<MainWindowControls*>(this)->DayToggle(day);
  }
  // The days of the toggles in the order they stand, the locale's first day
  // of the week first.
  const std::vector<std::chrono::weekday>& DaysInWeekOrder() const { return week_order_; }

  // Every control of the condition rows, shown together.
  std::vector<Control*> ConditionRow() const;

  // The design's tab order over every control that is a window of its own,
  // frames and the status bar included, a frame before what it frames.
  // Labels are drawn on their parent and have no place in it.
  std::vector<Control*> WindowOrder() const;
  // The window's tab order, as laid out: the window order without the
  // frames, which never take the focus.
  std::vector<Control*> TabOrder() const;

 private:
  std::vector<std::chrono::weekday> week_order_;
};

}  // namespace kestrune
