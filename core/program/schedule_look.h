#pragma once

#include <string>

#include "core/base/date_time_text.h"
#include "core/base/subscription.h"
#include "core/base/user_texts.h"
#include "core/controls/main_window_controls.h"
#include "core/controls/tray_icon.h"
#include "core/schedule/schedule.h"

namespace kestrune {

// How the main window and the tray show the schedule: while armed the state
// and target panes say so, the options are locked, Stop stands in for Start
// and the line of the time left shows under them and in the tray hint.
class ScheduleLook : private ScheduleView {
 public:
  ScheduleLook(Schedule& schedule, MainWindowControls& controls, TrayIcon& tray,
               const DateTimeText& texts, const UserTexts& words);

 private:
  void ShowArmed() override;
  void ShowIdle() override;
  void ShowTarget() override;
  void ShowLine(const std::string& line) override;
  void ShowWarningOpened() override;
  void ShowWarningCancelled() override;

  Schedule& schedule_;
  MainWindowControls& controls_;
  TrayIcon& tray_;
  const DateTimeText& texts_;
  const UserTexts& words_;
  Subscription shown_;
};

}  // namespace kestrune
