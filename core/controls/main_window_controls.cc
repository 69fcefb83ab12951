#include "core/controls/main_window_controls.h"

#include <initializer_list>
#include <string>

#include "core/base/action_table.h"
#include "core/base/date_time.h"
#include "core/base/locale_formats.h"

namespace kestrune {
namespace {

// The day toggles, Monday first: each one's name, short caption and the
// name it is read out by.
struct DayToggleEntry {
  const char* name;
  Text caption;
  Text spoken;
};
constexpr DayToggleEntry kDayToggles[] = {
    {"CBDayMon", Text::kMondayToggle, Text::kMondayName},
    {"CBDayTue", Text::kTuesdayToggle, Text::kTuesdayName},
    {"CBDayWed", Text::kWednesdayToggle, Text::kWednesdayName},
    {"CBDayThu", Text::kThursdayToggle, Text::kThursdayName},
    {"CBDayFri", Text::kFridayToggle, Text::kFridayName},
    {"CBDaySat", Text::kSaturdayToggle, Text::kSaturdayName},
    {"CBDaySun", Text::kSundayToggle, Text::kSundayName},
};

// Where the toggles stand: the date label's and the date picker's room, one
// narrow button after another, as high as the time picker beside them.
constexpr int kDayToggleLeft = 10;
constexpr int kDayToggleTop = 58;
constexpr int kDayToggleWidth = 29;
constexpr int kDayToggleStep = 30;
constexpr int kDayToggleHeight = 23;

// What lies under the action group moves down by both groups' added rows.
constexpr int kBelowActions =
    MainWindowControls::kAddedTimingRows + MainWindowControls::kAddedActionRows;

// Monday is 0.
std::size_t IndexOf(std::chrono::weekday day) {
  return day.iso_encoding() - 1;
}

// The day standing at `place` (0 to 6) in the locale's week.
std::chrono::weekday DayAt(const LocaleFormats& formats, unsigned place) {
  return formats.FirstDayOfWeek() + std::chrono::days(place);
}

// Made in the order they stand, so the stacking, the widgets' order and
// what assistive technology walks follow the week as it is shown.
const char* DayToggleNameAt(const LocaleFormats& formats, unsigned place) {
  return kDayToggles[IndexOf(DayAt(formats, place))].name;
}

std::chrono::weekday DayNamed(const std::string& name) {
  unsigned index = 0;
  while (kDayToggles[index].name != name) ++index;
  return std::chrono::weekday{index + 1};  // Monday is 1
}

// Both pickers hold this value until the settings are loaded.
DateTime DesignPickerValue() {
  // One fixed value for both pickers, so the design state does not depend on the day or time the
  // program starts.
  return EncodeDateTime(2010, 5, 31, 22, 29, 25, 859);
}

}  // namespace

MainWindowControls::MainWindowControls(const LocaleFormats& formats, const UserTexts& texts)
    : window("FormKestrune", kClientWidth, kClientHeight, texts[Text::kWindowCaption]),
      // Amid the action group's room, which it takes while the group is hidden.
      // A moment's line takes the first of its rows; what a condition plan
      // awaits wraps onto the rows below.
      countdown_label(
          "LabInfo", &window,
          {20, 169 + kAddedTimingRows + kAddedActionRows / 2, 461, kCountdownLineRows * 18}),
      start_at_logon_box("CBAutoRun", &window, {16, 16, 193, 17}),
      timing_group("GBSet", &window, {16, 40, 462, 89 + kAddedTimingRows}),
      timing_mode_group("RzGroupBox2", &timing_group, {0, 1, 462, 51}),
      timing_mode_label("Label1", &timing_mode_group, {9, 25, 48, 14}),
      // Narrower than the design drew them, for the third choice's room.
      date_mode_button("RBDateTime", &timing_mode_group, {86, 24, 88, 17}),
      countdown_mode_button("RBDe", &timing_mode_group, {180, 24, 88, 17}),
      condition_mode_button("RBCondition", &timing_mode_group, {274, 24, 70, 17}),
      repeat_box("CBRepeat", &timing_mode_group, {350, 24, 99, 17}),
      date_label("Label2", &timing_group, {10, 62, 51, 14}),
      date_picker("DateTimePicker1", &timing_group, {74, 58, 120, 23}, DateTimePicker::Kind::kDate,
                  DesignPickerValue()),
      time_label("Label3", &timing_group, {226, 61, 51, 14}),
      time_picker("DateTimePicker2", &timing_group, {290, 58, 120, 23}, DateTimePicker::Kind::kTime,
                  DesignPickerValue()),
      minutes_edit("RZFenZhong", &timing_group, {10, 57, 65, 23}, formats, 1, 10000, 30),
      minutes_label("Label4", &timing_group, {82, 62, 168, 14}),
      day_toggles{{DayToggleNameAt(formats, 0), &timing_group, {}},
                  {DayToggleNameAt(formats, 1), &timing_group, {}},
                  {DayToggleNameAt(formats, 2), &timing_group, {}},
                  {DayToggleNameAt(formats, 3), &timing_group, {}},
                  {DayToggleNameAt(formats, 4), &timing_group, {}},
                  {DayToggleNameAt(formats, 5), &timing_group, {}},
                  {DayToggleNameAt(formats, 6), &timing_group, {}}},
      wait_program_box("CBWaitProgram", &timing_group, {10, 61, 104, 17}),
      program_edit("EDProgram", &timing_group, {116, 58, 90, 21}),
      wait_away_box("CBWaitAway", &timing_group, {214, 61, 52, 17}),
      away_minutes_edit("EDAwayMinutes", &timing_group, {266, 58, 40, 21}, formats, 1, 1440, 10),
      away_minutes_label("LabAwayMinutes", &timing_group, {310, 62, 30, 14}),
      wait_playback_box("CBWaitPlayback", &timing_group, {346, 61, 112, 17}),
      wait_quiet_box("CBWaitQuiet", &timing_group, {10, 87, 104, 17}),
      quiet_minutes_edit("EDQuietMinutes", &timing_group, {116, 84, 40, 21}, formats, 1, 1440, 10),
      quiet_minutes_label("LabQuietMinutes", &timing_group, {160, 88, 30, 14}),
      quiet_cpu_label("LabQuietCpu", &timing_group, {196, 88, 50, 14}),
      quiet_cpu_edit("EDQuietCpu", &timing_group, {248, 84, 34, 21}, formats, 0, 100, 0),
      quiet_cpu_unit_label("LabQuietCpuUnit", &timing_group, {286, 88, 14, 14}),
      quiet_network_label("LabQuietNet", &timing_group, {306, 88, 64, 14}),
      quiet_network_edit("EDQuietNet", &timing_group, {370, 84, 50, 21}, formats, 0, 1048576, 0),
      quiet_network_unit_label("LabQuietNetUnit", &timing_group, {424, 88, 30, 14}),
      action_group("GBOption", &window, {16, 142 + kAddedTimingRows, 461, 83 + kAddedActionRows}),
      shut_down_button("RBShutdown", &action_group, {24, 24, 129, 17}),
      log_off_button("RBLogoff", &action_group, {176, 24, 115, 17}),
      restart_button("RBRestart", &action_group, {328, 24, 105, 17}),
      forced_shut_down_button("RBForce", &action_group, {24, 48, 129, 17}),
      suspend_button("RBStandby", &action_group, {176, 48, 129, 17}),
      hibernate_button("RBDormancy", &action_group, {328, 48, 113, 17}),
      lock_button("RBLock", &action_group, {24, 72, 129, 17}),
      run_command_button("RBCommand", &action_group, {176, 72, 129, 17}),
      command_label("LabCommand", &action_group, {40, 100, 50, 14}),
      command_edit("EDCommand", &action_group, {92, 96, 164, 21}),
      command_browse_button("BTNCommand", &action_group, {258, 95, 26, 23}),
      command_args_label("LabCommandArgs", &action_group, {290, 100, 62, 14}),
      command_args_edit("EDCommandArgs", &action_group, {354, 96, 96, 21}),
      warn_box("CBWarn", &window, {16, 231 + kBelowActions, 139, 17}),
      screen_off_button("BTNCloseScreen", &window, {12, 250 + kBelowActions, 149, 26}),
      start_button("BTNStart", &window, {191, 244 + kBelowActions, 111, 33}),
      stop_button("BTNStop", &window, {190, 243 + kBelowActions, 111, 35}),
      shut_down_now_button("BTNAtOnce", &window, {359, 243 + kBelowActions, 120, 35}),
      update_button("BTNUpdate", &window, {402, 6, 75, 30}),
      status_bar("RzStatusBar1", &window, {0, 283 + kBelowActions, 486, 19}),
      clock_pane("RzClockStatus2", &status_bar, {0, 0, 129, 19}),
      state_pane("RzStatusPane1", &status_bar, {129, 0, 120, 19}),
      target_pane("RzStatusPane2", &status_bar, {249, 0, 236, 19}),
      help_pane("RzGlyphStatus1", &status_bar, {441, 0, 23, 19}),
      home_pane("RzGlyphStatus2", &status_bar, {464, 0, 21, 19}) {
  timing_mode_group.SetCaption(texts[Text::kTimingGroup]);
  timing_mode_label.SetCaption(texts[Text::kTimingModeLabel]);
  date_mode_button.SetCaption(texts[Text::kDateModeButton]);
  countdown_mode_button.SetCaption(texts[Text::kCountdownModeButton]);
  condition_mode_button.SetCaption(texts[Text::kConditionModeButton]);
  repeat_box.SetCaption(texts[Text::kRepeatBox]);
  date_label.SetCaption(texts[Text::kDateLabel]);
  time_label.SetCaption(texts[Text::kTimeLabel]);
  minutes_label.SetCaption(texts[Text::kMinutesLabel]);
  action_group.SetCaption(texts[Text::kActionGroup]);
  for (const ActionEntry& action : ActionTable()) {
    ActionButton(action.kind)->SetCaption(texts[action.button_caption]);
  }
  start_at_logon_box.SetCaption(texts[Text::kStartAtLogonBox]);
  warn_box.SetCaption(texts[Text::kWarnBox]);
  screen_off_button.SetCaption(texts[Text::kScreenOffButton]);
  start_button.SetCaption(texts[Text::kStartButton]);
  stop_button.SetCaption(texts[Text::kStopButton]);
  shut_down_now_button.SetCaption(texts[Text::kShutDownNowButton]);
  update_button.SetCaption(texts[Text::kUpdateButton]);
  help_pane.SetCaption(texts[Text::kHelpPane]);  // shown as the hint of a glyph pane
  home_pane.SetCaption(texts[Text::kHomePane]);
  for (unsigned i = 0; i < 7; ++i) {
    ToggleButton& toggle = day_toggles[i];
    // By the name it was made with: the locale is asked afresh at every use.
    const std::chrono::weekday day = DayNamed(toggle.Name());
    week_order_.push_back(day);
    toggle.Place({kDayToggleLeft + static_cast<int>(i) * kDayToggleStep, kDayToggleTop,
                  kDayToggleWidth, kDayToggleHeight});
    toggle.SetCaption(texts[kDayToggles[IndexOf(day)].caption]);
    toggle.SetAccessibleName(texts[kDayToggles[IndexOf(day)].spoken]);
  }
  command_label.SetCaption(texts[Text::kCommandLabel]);
  command_browse_button.SetCaption(texts[Text::kCommandBrowseButton]);
  command_browse_button.SetAccessibleName(texts[Text::kCommandBrowseName]);
  command_args_label.SetCaption(texts[Text::kCommandArgsLabel]);
  wait_program_box.SetCaption(texts[Text::kWaitProgramBox]);
  program_edit.SetAccessibleName(texts[Text::kWaitProgramName]);
  wait_away_box.SetCaption(texts[Text::kWaitAwayBox]);
  away_minutes_edit.SetAccessibleName(texts[Text::kAwayMinutesName]);
  away_minutes_label.SetCaption(texts[Text::kWaitMinutesUnit]);
  wait_playback_box.SetCaption(texts[Text::kWaitPlaybackBox]);
  wait_quiet_box.SetCaption(texts[Text::kWaitQuietBox]);
  quiet_minutes_edit.SetAccessibleName(texts[Text::kQuietMinutesName]);
  quiet_minutes_label.SetCaption(texts[Text::kWaitMinutesUnit]);
  quiet_cpu_label.SetCaption(texts[Text::kQuietCpuLabel]);
  quiet_cpu_edit.SetAccessibleName(texts[Text::kQuietCpuName]);
  quiet_cpu_unit_label.SetCaption("%");
  quiet_network_label.SetCaption(texts[Text::kQuietNetworkLabel]);
  quiet_network_edit.SetAccessibleName(texts[Text::kQuietNetworkName]);
  quiet_network_unit_label.SetCaption("KB/s");
  quiet_cpu_label.SetFocusControl(&quiet_cpu_edit);
  quiet_network_label.SetFocusControl(&quiet_network_edit);
  command_label.SetFocusControl(&command_edit);
  command_args_label.SetFocusControl(&command_args_edit);
  date_label.SetFocusControl(&date_picker);
  time_label.SetFocusControl(&time_picker);
  minutes_label.SetFocusControl(&minutes_edit);

  // Design state. Set before any handler is attached, so nothing is raised.
  date_mode_button.SetChecked(true);
  shut_down_button.SetChecked(true);
  minutes_edit.SetVisible(false);
  minutes_label.SetVisible(false);
  // For the run-a-command action only.
  for (Control* control :
       std::initializer_list<Control*>{&command_label, &command_edit, &command_browse_button,
                                       &command_args_label, &command_args_edit})
    control->SetEnabled(false);
  for (ToggleButton& toggle : day_toggles) {
    toggle.SetChecked(true);
    toggle.SetVisible(false);
  }
  for (Control* control : ConditionRow()) control->SetVisible(false);
  stop_button.SetVisible(false);
  help_pane.SetVisible(false);
  home_pane.SetVisible(false);
}

RadioButton* MainWindowControls::ActionButton(ActionKind kind) {
  // No default: a kind without its button draws -Wswitch.
  switch (kind) {
    case ActionKind::kShutDown:
      return &shut_down_button;
    case ActionKind::kLogOff:
      return &log_off_button;
    case ActionKind::kRestart:
      return &restart_button;
    case ActionKind::kForcedShutDown:
      return &forced_shut_down_button;
    case ActionKind::kSuspend:
      return &suspend_button;
    case ActionKind::kHibernate:
      return &hibernate_button;
    case ActionKind::kLock:
      return &lock_button;
    case ActionKind::kRunCommand:
      return &run_command_button;
  }
  return nullptr;
}

ToggleButton& MainWindowControls::DayToggle(std::chrono::weekday day) {
  return day_toggles[(day - week_order_.front()).count()];
}

std::vector<Control*> MainWindowControls::WindowOrder() const {
  auto* self = const_cast<MainWindowControls*>(this);
  std::vector<Control*> order = {
      &self->start_at_logon_box, &self->timing_group,          &self->timing_mode_group,
      &self->date_mode_button,   &self->countdown_mode_button, &self->condition_mode_button,
      &self->repeat_box,         &self->minutes_edit,          &self->time_picker,
      &self->date_picker};
  // In the date picker's place, as they stand.
  for (std::chrono::weekday day : week_order_) order.push_back(&self->DayToggle(day));
  // In the pickers' place, row by row; the labels are drawn on the group.
  for (Control* control : ConditionRow()) {
    if (dynamic_cast<Label*>(control) == nullptr) order.push_back(control);
  }
  order.push_back(&self->action_group);
  // The action buttons in the order of their kinds.
  for (const ActionEntry& action : ActionTable()) order.push_back(self->ActionButton(action.kind));
  order.insert(order.end(),
               {&self->command_edit, &self->command_browse_button, &self->command_args_edit});
  order.insert(order.end(), {&self->stop_button, &self->shut_down_now_button, &self->status_bar,
                             &self->start_button, &self->warn_box, &self->update_button,
                             &self->screen_off_button});
  return order;
}

std::vector<Control*> MainWindowControls::ConditionRow() const {
  auto* self = const_cast<MainWindowControls*>(this);
  return {&self->wait_program_box,    &self->program_edit,       &self->wait_away_box,
          &self->away_minutes_edit,   &self->away_minutes_label, &self->wait_playback_box,
          &self->wait_quiet_box,      &self->quiet_minutes_edit, &self->quiet_minutes_label,
          &self->quiet_cpu_label,     &self->quiet_cpu_edit,     &self->quiet_cpu_unit_label,
          &self->quiet_network_label, &self->quiet_network_edit, &self->quiet_network_unit_label};
}

std::vector<Control*> MainWindowControls::TabOrder() const {
  std::vector<Control*> order;
  for (Control* control : WindowOrder()) {
    if (dynamic_cast<GroupBox*>(control) == nullptr) order.push_back(control);
  }
  return order;
}

}  // namespace kestrune
