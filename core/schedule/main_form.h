#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/date_time.h"
#include "core/base/date_time_text.h"
#include "core/base/timer.h"
#include "core/controls/main_window_controls.h"
#include "core/program/tray_icon.h"
#include "core/settings/settings_keys.h"

namespace kestrune {

class Clock;
class Dialogs;
class FileStore;
class LocaleFormats;
class PowerRequests;
class ProfileCodec;
class SettingsLocation;
class Shell;
class StartupList;
class WarningForm;

// Everything the main window needs from outside, each a small interface the
// platform (or a test) supplies.
struct ProgramServices {
  Clock& clock;
  TimerFactory& timers;
  const LocaleFormats& locale;
  Dialogs& dialogs;
  PowerRequests& power;
  StartupList& startup_list;
  Shell& shell;
  FileStore& files;
  const SettingsLocation& settings_location;
  ApplicationHost& application;
  // Full path of the running executable, and the command-line arguments after it.
  std::string executable_path;
  std::vector<std::string> arguments;
  // Null: the settings file is UTF-8.
  const ProfileCodec* profile_codec = nullptr;
};

// The main window: its controls, the state record every handler shares, and
// the handlers themselves.
class MainForm : public MainWindowControls {
 public:
  explicit MainForm(ProgramServices services);
  ~MainForm();

  // The warning window is created after the main window's start-up.
  void AttachWarningForm(WarningForm* form_warn) { warning_form = form_warn; }

  // ---- state record ----
  std::string app_path;
  bool loading = false;
  bool action_issued = false;
  bool auto_started = false;
  StoredSettings settings;
  bool warning_cancelled = false;
  DateTime target = 0;
  std::string action_name;

  std::string update_url;
  std::string idle_text;
  std::string confirm_exit_text;
  std::string too_short_text;
  std::string expired_text;
  std::string running_text;
  std::string until_word;
  std::string remain_word;
  std::string hours_word;
  std::string minutes_word;
  std::string seconds_word;
  std::string tray_title;
  std::string home_url;

  // ---- components without a place on the window ----
  std::unique_ptr<Timer> tick_timer;
  std::unique_ptr<Timer> clock_timer;
  TrayIcon tray;
  WarningForm* warning_form = nullptr;

  // ---- start-up and settings ----
  void StartUp();
  void LoadSettings();
  void SaveSetting(SettingKey key);
  std::string SettingsPath() const;

  // ---- arming, stopping, the tick ----
  void OnStart();
  void OnStop();
  void OnTick();

  // ---- power ----
  void OnShutDownNow();
  void OnScreenOff();

  // ---- option handlers ----
  void OnTimingModeClick();
  void OnRepeatClick();
  void OnDateChange();
  void OnTimeChange();
  void OnMinutesChange();
  void OnActionPicked(ActionKind kind);
  void OnWarnClick();
  void OnStartAtLogonClick();

  // ---- tray, activation, closing ----
  void OnActivate();
  void OnRestoredFromTray();
  void OnTrayShow();
  void OnTrayExit();
  void CloseQuery(bool& can_close);
  // A close request from any route: asks the close query, then ends the program
  // when it allows. Returns whether the window closes.
  bool Close();
  void OnHelpPane();
  void OnHomePane();
  void OnUpdate();

  // Refreshes the status bar clock pane; replaces the text only when it differs.
  void UpdateClockPane();
  // Front-ends call this when the main window is shown or hidden: a window
  // nobody sees needs no clock refresh.
  void SetClockPaneShown(bool shown);

  // Runs one event the framework dispatches: an error that leaves it is shown
  // in the error box and the program goes on.
  void Dispatch(const std::function<void()>& event);

  const DateTimeText& Texts() const { return texts_; }
  Clock& GetClock() const { return clock_; }

 private:
  void WireHandlers();
  void FillTextTable();
  void PressShutDownNow() { OnShutDownNow(); }

  Clock& clock_;
  TimerFactory& timers_;
  const LocaleFormats& locale_;
  Dialogs& dialogs_;
  PowerRequests& power_;
  StartupList& startup_list_;
  Shell& shell_;
  FileStore& files_;
  const SettingsLocation& settings_location_;
  ApplicationHost& application_;
  std::string executable_path_;
  std::vector<std::string> arguments_;
  const ProfileCodec* profile_codec_;
  DateTimeText texts_;
};

}  // namespace kestrune
