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
class TFormWarn;

// Everything the main window needs from outside, each a small interface the
// platform (or a test) supplies.
struct KestruneServices {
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
class TFormKestrune : public MainWindowControls {
 public:
  explicit TFormKestrune(KestruneServices services);
  ~TFormKestrune();

  // The warning window is created after the main window's start-up.
  void AttachWarningWindow(TFormWarn* form_warn) { FormWarn = form_warn; }

  // ---- state record ----
  std::string AppPath;
  bool Loading = false;
  bool ActionIssued = false;
  bool AutoStarted = false;
  StoredSettings settings;
  bool WarnCancelled = false;
  DateTime Target = 0;
  std::string ActionName;

  std::string UpdateURL;
  std::string MsgIdle;
  std::string MsgConfirmExit;
  std::string MsgTooShort;
  std::string MsgExpired;
  std::string MsgRunning;
  std::string WordUntil;
  std::string WordRemain;
  std::string WordHours;
  std::string WordMinutes;
  std::string WordSeconds;
  std::string TrayTitle;
  std::string HomeURL;

  // ---- components without a place on the window ----
  std::unique_ptr<Timer> Timer1;
  std::unique_ptr<Timer> ClockTimer;
  TrayIcon TrayIcon1;
  TFormWarn* FormWarn = nullptr;

  // ---- start-up and settings ----
  void FormCreate();
  void LoadSettings();
  void SaveSetting(SettingKey key);
  std::string SettingsPath() const;

  // ---- arming, stopping, the tick ----
  void BTNStartClick();
  void BTNStopClick();
  void Timer1Timer();

  // ---- power ----
  void BTNAtOnceClick();
  void BTNCloseScreenClick();

  // ---- option handlers ----
  void RBDateTimeClick();
  void CBRepeatClick();
  void DateTimePicker1Change();
  void DateTimePicker2Change();
  void RZFenZhongChange();
  void RBShutdownClick(ActionKind kind);
  void CBWarnClick();
  void CBAutoRunClick();

  // ---- tray, activation, closing ----
  void FormActivate();
  void TrayIconRestoreApp();
  void NShowClick();
  void NExitClick();
  void FormCloseQuery(bool& can_close);
  // A close request from any route: asks the close query, then ends the program
  // when it allows. Returns whether the window closes.
  bool Close();
  void RzGlyphStatus1Click();
  void RzGlyphStatus2Click();
  void BTNUpdateClick();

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
  void PressAtOnce() { BTNAtOnceClick(); }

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
