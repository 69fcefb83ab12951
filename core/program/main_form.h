#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/alerts/alert_settings.h"
#include "core/alerts/notifier.h"
#include "core/base/date_time.h"
#include "core/base/date_time_text.h"
#include "core/base/second_ticker.h"
#include "core/base/subscription.h"
#include "core/base/timer.h"
#include "core/controls/main_window_controls.h"
#include "core/controls/tray_icon.h"
#include "core/program/administrators_plan_keeper.h"
#include "core/program/command_dialogs.h"
#include "core/program/schedule_look.h"
#include "core/schedule/schedule.h"
#include "core/settings/policy.h"
#include "core/settings/policy_source.h"
#include "core/settings/settings_keys.h"

namespace kestrune {

class Clock;
class Dialogs;
class FilePicker;
class FileStore;
class HeadsUpFollower;
class LocaleFormats;
class PowerCapabilities;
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
  // The user's preferred languages for the program's texts, most preferred
  // first, as the system lists them ("zh-CN", "en-US"); the settings file's
  // "Lang" key overrides them.
  std::vector<std::string> preferred_languages = {"zh-CN"};
  // What the system offers, asked at arming; null where it cannot be known,
  // and every action arms.
  PowerCapabilities* capabilities = nullptr;
  // What condition plans are watched through; none refuses every condition
  // as not available here.
  std::optional<ConditionSources> conditions = std::nullopt;
  // Null where the system has no file chooser: the program is typed.
  FilePicker* file_picker = nullptr;
  // The administrator's policy; null where there is none to read.
  PolicySource* policy = nullptr;
};

// A change of the plan's options from outside the window; what is left out
// stays as it is.
struct PlanChange {
  std::optional<DateTime> moment;  // a moment on the clock: the date and time
  std::optional<int> minutes;      // a countdown
  std::optional<ActionKind> action;
  std::optional<bool> warn;
  std::optional<bool> repeat;
  std::optional<WeekdaySet> days = std::nullopt;
};

// The main window: its controls, the state record every handler shares, and
// the handlers themselves.
class MainForm : public MainWindowControls {
 public:
  explicit MainForm(ProgramServices services);
  ~MainForm();

  // The words the program shows, in the language chosen at start.
  const UserTexts& Words() const { return user_texts_; }

  // The warning window is created after the main window's start-up.
  // The schedule's last seconds go to `shown_through` when given, which
  // hands them on to `form`.
  void AttachWarningForm(WarningForm* form, WarningDisplay* shown_through = nullptr);
  // The desktop's notices: from now on the armed schedule gives a heads-up
  // notice. `notifier` must outlive the form.
  void AttachNotifier(Notifier& notifier);

  // ---- state record ----
  std::string app_path;
  // Started from the logon list: the first activation goes to the tray.
  bool AutoStarted() const { return auto_started; }
  StoredSettings settings;
  AlertSettings alert_settings;

  std::string update_url;
  std::string home_url;

  // ---- components without a place on the window ----
  std::unique_ptr<SecondTicker> clock_timer;
  TrayIcon tray;

  // ---- start-up and settings ----
  void StartUp();
  void LoadSettings();
  void SaveSetting(SettingKey key);
  std::string SettingsPath() const;
  // True while the start-up loads the settings, and for the rest of the run
  // when the start-up stopped on an error: nothing is saved then.
  bool Loading() const { return loading_; }
  // A change of one setting: stores it, saves its key and tells the
  // listeners, even when the save fails (the field keeps the new value, the
  // file the old one, and the error goes on to the caller). Does nothing while
  // loading: the controls the load sets run their handlers.
  void Set(SettingKey key, SettingValue value);
  // Told the key after every change Set makes, for as long as the handle lives.
  using SettingListener = std::function<void(SettingKey)>;
  Subscription SubscribeSettings(SettingListener listener);

  // ---- the plan: what the buttons and the commands both do ----
  // Sets the options as their controls would; the settings file records them.
  void ChangePlan(const PlanChange& change);
  // The start button: arms the plan the options describe, or says why not.
  void StartSchedule();
  // Arms `plan` as the start button arms its own: the system is asked first
  // whether it offers the action.
  void StartPlan(const Plan& plan);
  // The plan of the options with `conditions` for its timing: what a command
  // that waits for them arms. The conditions are not stored: a process id
  // means nothing after the run.
  Plan ConditionPlan(const Conditions& conditions) const;
  // The actions this computer lets a plan arm now, in the action table's order.
  std::vector<ActionKind> ArmableActions();
  // The radio button of an action the computer does not offer is disabled,
  // with why as its hint; a program whose system answers at once asks this
  // at start. Nothing without capabilities.
  void ShowActionAvailability();
  // The stop button.
  void StopSchedule();

  // ---- option handlers ----
  void OnTimingModeClick();
  void OnRepeatClick();
  // The days a repeated moment runs on: shown on the day toggles and stored
  // as one change of them.
  void SetDays(WeekdaySet days);
  // A day toggle the user or the program turned.
  void OnDayToggle();
  void OnDateChange();
  void OnTimeChange();
  void OnMinutesChange();
  void OnActionPicked(ActionKind kind);
  // The run-a-command row: the program and its arguments as typed, and the
  // chooser behind the browse button.
  void OnCommandChange();
  void OnCommandArgsChange();
  void OnBrowseCommand();
  // A condition's box the user or the program ticked or cleared.
  void OnConditionBoxClick();
  void OnWarnClick();
  void OnStartAtLogonClick();
  // Ticks the box as the system's start-up list holds the entry, at start.
  void ShowStartAtLogonAsTheSystemHoldsIt();

  // ---- tray, activation, closing ----
  void OnActivate();
  void OnRestoredFromTray();
  // Whether the display can be turned off in this session, shown on the
  // button: disabled, with the reason as its hint, where it cannot.
  void ShowScreenOffAvailability();
  void OnTrayShow();
  void OnTrayExit();
  void CloseQuery(bool& can_close);
  // The system's end-of-session query: the user or the system chose to end
  // the session, so it is granted without a question. `session_ending` hears
  // of it first.
  bool EndSessionQuery();
  std::function<void()> session_ending;
  // A close request from any route: asks the close query, then ends the program
  // when it allows. Returns whether the window closes.
  bool Close();
  void OnHelpPane();
  void OnHomePane();
  void OnUpdate();

  // ---- the administrator's policy ----
  // As obeyed now: what was read, with the limits and the plan shown on the
  // settings they fix.
  const Policy& GetPolicy() const { return policy_; }
  // Reads the policy again and obeys what changed: a key no longer locked
  // unlocks, a new plan arms, new limits count from now.
  void OnPolicyChanged();
  // From now on the source's changes reach OnPolicyChanged.
  void WatchPolicy();
  // The administrator's plan when there is one and nothing is armed: at every
  // start, and again after every occurrence.
  void ArmAdministratorsPlan();
  // Why the administrator's policy refuses the change, as the key it locks;
  // none when it does not.
  std::optional<std::string> LockedBy(const PlanChange& change) const;

  // ---- the heads-up notice ----
  // What the user did with it: postpone by the snooze minutes, cancel as the
  // stop button does, or bring the window back.
  void OnNoticeAction(NoticeAction action);
  // Closed without an action.
  void OnNoticeClosed();

  // Refreshes the status bar clock pane; replaces the text only when it differs.
  void UpdateClockPane();
  // Front-ends call this when the main window is shown or hidden: a window
  // nobody sees needs no clock refresh.
  void SetClockPaneShown(bool shown);

  // Runs one event the framework dispatches: an error that leaves it is shown
  // in the error box and the program goes on.
  void Dispatch(const std::function<void()>& event);
  // The same, as a function to hand to the parts.
  EventDispatcher Dispatcher() {
    return [this](const std::function<void()>& event) { Dispatch(event); };
  }

  const DateTimeText& Texts() const { return texts_; }
  // Every box the program shows goes through these, so a command can take
  // over what it would show.
  CommandDialogs& Boxes() { return dialogs_; }
  Clock& GetClock() const { return services_.clock; }
  Schedule& GetSchedule() { return schedule; }
  const Schedule& GetSchedule() const { return schedule; }

 private:
  MainForm(UserTexts user_texts, ProgramServices& services);
  void WireHandlers();
  void FillTextTable();
  // The day toggles stand in the date picker's place while a moment repeats.
  void ShowDayToggles();
  // Puts `days` on the toggles without storing each turn.
  void ShowDays(WeekdaySet days);
  WeekdaySet DaysOnToggles() const;
  // The command's row is for the run-a-command action only.
  void ShowCommandRow();
  // Enables `control` as `enabled` says, unless the policy locked it.
  void EnableUnlessLocked(Control& control, bool enabled);
  // The box that ticks a condition of `kind`.
  CheckBox& ConditionBox(ConditionKind kind);
  // The stored conditions on their boxes and editors.
  void ShowConditions();
  // Each condition's editors are for a ticked condition only.
  void ShowConditionEditors();
  // The playback box is disabled where the session cannot tell.
  void ShowPlaybackAvailability();
  bool showing_days_ = false;
  // The policy as the source says now, the plan turned into the settings it fixes.
  Policy ReadPolicy(const std::vector<PolicyValue>& values) const;
  // Locks and unlocks the controls, and hands the limits to the schedule and
  // the warning.
  void ShowPolicy();
  // After the administrator's plan stopped in any way: its next occurrence.
  void RearmAdministratorsPlan();

  bool loading_ = false;
  SubscriberList<SettingListener> setting_listeners_;
  // The start-at-logon box shows the file's choice again after a failed save.
  void PutBackStartAtLogon(bool choice);
  bool putting_back_start_at_logon_ = false;

  // What the platform gave, kept as it came.
  ProgramServices services_;
  CommandDialogs dialogs_;
  DateTimeText texts_;
  UserTexts user_texts_;

  bool auto_started = false;
  // After the services it uses.
  Schedule schedule;
  // After the schedule it shows, and first to hear it.
  ScheduleLook schedule_look_;
  // After the schedule it listens to.
  std::unique_ptr<HeadsUpFollower> heads_up_;
  // After the schedule and the settings' listeners it joins.
  Subscription plan_options_;

  Policy policy_;
  std::unique_ptr<PolicyWatch> policy_watch_;
  WarningForm* warning_form_ = nullptr;
  std::unique_ptr<AdministratorsPlanKeeper> plan_keeper_;
  // The controls ShowPolicy disabled, to give back when the policy lets go.
  std::set<const Control*> locked_by_policy_;
  bool action_availability_shown_ = false;
};

}  // namespace kestrune
