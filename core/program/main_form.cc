/*
 * Ties the window's controls, the tray, the warning and the notices to one schedule. The language
 * is settled before any control is built; the constructor then wires the handlers and passes
 * changed options on to the schedule. Clicks and edits either write a setting or call a method,
 * and Start turns the settings into a plan that must pass the capability check before the schedule
 * arms it. The warning form and the notifier are attached afterwards, and both take the program
 * name and postpone minutes from the form's settings.
 */
#include "core/program/main_form.h"

#include <exception>

#include "core/base/action_table.h"
#include "core/base/dialogs.h"
#include "core/power/power_capabilities.h"
#include "core/power/user_command.h"
#include "core/program/command_line.h"
#include "core/program/heads_up_follower.h"
#include "core/program/schedule_look.h"
#include "core/schedule/postpone.h"
#include "core/schedule/warning_form.h"
#include "core/settings/ini_file.h"
#include "core/settings/language_setting.h"
#include "core/settings/settings_location.h"

namespace kestrune {
namespace {

// The limit itself is still too short: 5 minutes are turned down, 6 pass. The second number is
// what the minutes box then gets instead.
constexpr std::int32_t kShortestRepeatedCountdown = 5;
constexpr std::int32_t kReplacementMinutes = 10;

// The settings file's choice, else the system's, read before anything shows a text.
UserTexts ChosenUserTexts(const ProgramServices& services) {
  // A missing policy source counts as a policy with no values.
  const Policy policy(services.policy ? services.policy->Read() : std::vector<PolicyValue>{});
  PolicyReadView files(services.files, policy, services.profile_codec);
  const IniFile ini(files,
                    services.settings_location.SettingsPath(AppPathOf(services.executable_path)),
                    services.profile_codec);
  return UserTexts(ChooseLanguage(ReadLanguageChoice(ini), services.preferred_languages));
}

}  // namespace

// The texts are worked out from the services before the second constructor moves these into the
// form, because the controls and the tray need their language while they are being built.
MainForm::MainForm(ProgramServices services) : MainForm(ChosenUserTexts(services), services) {}

MainForm::MainForm(UserTexts user_texts, ProgramServices& services)
    : MainWindowControls(services.locale, user_texts),
      tray(services.application, user_texts),
      services_(std::move(services)),
      dialogs_(services_.dialogs),
      texts_(services.locale),
      user_texts_(user_texts),
      schedule({services_.clock, services_.timers, user_texts_, dialogs_, services_.power,
                Dispatcher(), services_.conditions}),
      schedule_look_(schedule, *this, tray, texts_, user_texts_) {
  tray.SetHintLines({user_texts_[Text::kWindowCaption]});
  // On the whole seconds, when the text changes, and at no other time.
  clock_timer = std::make_unique<SecondTicker>(services_.clock, services_.timers,
                                               [this] { Dispatch([this] { UpdateClockPane(); }); });
  WireHandlers();
  // Without a chooser to open, the button is hidden and the path can only be typed.
  command_browse_button.SetVisible(services_.file_picker != nullptr);
  // The options that count while idle or armed follow every change of them.
  plan_options_ = SubscribeSettings([this](SettingKey) {
    schedule.SetAction(settings.action);
    schedule.SetWarn(settings.warn);
    schedule.SetRepeat(settings.repeat_daily);
    schedule.SetDays(WeekdaySet::FromBits(settings.days));
  });
}

// The schedule shows its warning through shown_through when there is one, else through the form
// itself. The form is needed either way, as it gets the program name and the minutes in both
// cases.
void MainForm::AttachWarningForm(WarningForm* form, WarningDisplay* shown_through) {
  schedule.AttachWarning(shown_through != nullptr ? *shown_through : *form);
  warning_form_ = form;
  // Passed as a function, so the name follows a command edited after the attachment; the minutes
  // below are worked out once, here.
  form->NameProgramWith([this] { return ShownProgramName(settings.command); });
  form->SetSnoozeMinutes(PostponeMinutes(alert_settings.snooze_minutes, schedule.Limits()));
}

void MainForm::AttachNotifier(Notifier& notifier) {
  // The follower looks at the schedule as soon as it is built, so a plan armed earlier gets its
  // notice too. It holds references to the schedule, the settings and the clock, and asks for the
  // program name anew at each arming.
  heads_up_ = std::make_unique<HeadsUpFollower>(
      schedule, alert_settings, services_.clock, notifier, services_.locale, user_texts_,
      [this] { return ShownProgramName(settings.command); });
}

void MainForm::OnNoticeAction(NoticeAction action) {
  switch (action) {
    case NoticeAction::kPostpone:
      // The minutes are worked out at the press with the same call that set the notice's and the
      // warning form's, from the settings and limits of this moment.
      schedule.Postpone(PostponeMinutes(alert_settings.snooze_minutes, schedule.Limits()));
      break;
    case NoticeAction::kCancel:
      StopSchedule();
      break;
    case NoticeAction::kOpen:
      OnTrayShow();
      break;
  }
}

void MainForm::OnNoticeClosed() {
  // No follower exists until a notifier is attached.
  if (heads_up_) heads_up_->Dismissed();
}

void MainForm::WireHandlers() {
  start_at_logon_box.OnClick = [this](Control&) { OnStartAtLogonClick(); };
  date_mode_button.OnClick = [this](Control&) { OnTimingModeClick(); };
  countdown_mode_button.OnClick = [this](Control&) { OnTimingModeClick(); };
  condition_mode_button.OnClick = [this](Control&) { OnTimingModeClick(); };
  for (CheckBox* box : {&wait_program_box, &wait_away_box, &wait_quiet_box, &wait_playback_box})
    box->OnClick = [this](Control&) { OnConditionBoxClick(); };
  program_edit.OnChange = [this](Control&) { Set(SettingKey::kProgram, program_edit.Text()); };
  away_minutes_edit.OnChange = [this](Control&) {
    Set(SettingKey::kAwayMinutes, away_minutes_edit.IntValue());
  };
  quiet_minutes_edit.OnChange = [this](Control&) {
    Set(SettingKey::kQuietMinutes, quiet_minutes_edit.IntValue());
  };
  quiet_cpu_edit.OnChange = [this](Control&) {
    Set(SettingKey::kQuietCpu, quiet_cpu_edit.IntValue());
  };
  quiet_network_edit.OnChange = [this](Control&) {
    Set(SettingKey::kQuietNetwork, quiet_network_edit.IntValue());
  };
  repeat_box.OnClick = [this](Control&) { OnRepeatClick(); };
  date_picker.OnChange = [this](Control&) { OnDateChange(); };
  time_picker.OnChange = [this](Control&) { OnTimeChange(); };
  minutes_edit.OnChange = [this](Control&) { OnMinutesChange(); };
  for (ToggleButton& toggle : day_toggles) toggle.OnClick = [this](Control&) { OnDayToggle(); };
  for (const ActionEntry& action : ActionTable()) {
    // The handler keeps its own copy of the kind, since it runs long after the loop variable is
    // gone.
    ActionButton(action.kind)->OnClick = [this, kind = action.kind](Control&) {
      OnActionPicked(kind);
    };
  }
  command_edit.OnChange = [this](Control&) { OnCommandChange(); };
  command_args_edit.OnChange = [this](Control&) { OnCommandArgsChange(); };
  command_browse_button.OnClick = [this](Control&) { OnBrowseCommand(); };
  warn_box.OnClick = [this](Control&) { OnWarnClick(); };
  screen_off_button.OnClick = [this](Control&) { schedule.ScreenOff(); };
  start_button.OnClick = [this](Control&) { StartSchedule(); };
  stop_button.OnClick = [this](Control&) { StopSchedule(); };
  shut_down_now_button.OnClick = [this](Control&) { schedule.ShutDownNow(); };
  update_button.OnClick = [this](Control&) { OnUpdate(); };
  help_pane.OnClick = [this](Control&) { OnHelpPane(); };
  home_pane.OnClick = [this](Control&) { OnHomePane(); };
  tray.OnRestore = [this] { OnRestoredFromTray(); };
  tray.OnMenuCommand = [this](TrayCommand command) {
    // Run through Dispatch, so that an exception from showing or exiting ends in the error box
    // instead of leaving the tray's callback.
    Dispatch([this, command] {
      if (command == TrayCommand::kShow) OnTrayShow();
      if (command == TrayCommand::kExit) OnTrayExit();
    });
  };
}

void MainForm::StartSchedule() {
  // A repeated countdown started at logon that short could shut the machine
  // down again right after every start. A condition plan does not use the
  // minutes, and the administrator's plan is a moment.
  if (!policy_.Plan() && settings.start_at_logon && settings.repeat_daily &&
      !settings.condition_mode && settings.minutes <= kShortestRepeatedCountdown) {
    // Nothing is armed on this path: the user sees the message and the new minutes, and has to
    // press Start again.
    dialogs_.ShowMessage(user_texts_[Text::kTooShort]);
    minutes_edit.SetIntValue(kReplacementMinutes);
    return;
  }
  StartPlan(PlanFromSettings(settings, texts_));
}

// Builds a condition plan from a copy of the settings, so switching the mode on leaves the user's
// own choice alone. The action, the warning and the other options come from the settings, the
// conditions from the caller.
Plan MainForm::ConditionPlan(const Conditions& conditions) const {
  StoredSettings options = settings;
  options.condition_mode = true;
  Plan plan = PlanFromSettings(options, texts_);
  plan.conditions = conditions;
  return plan;
}

void MainForm::StartPlan(const Plan& plan) {
  // The date picker holds the moment tried, refused or not.
  if (plan.timing == Timing::kMoment) date_picker.SetTime(plan.moment);
  const ArmingNote note = services_.capabilities
                              ? NoteForArming(plan.action, services_.capabilities->Of(plan.action))
                              : ArmingNote{};
  // A refusal stops here, before the schedule hears of the plan, so a plan armed earlier is left
  // as it was. The note must carry a text when it refuses.
  if (note.refused) {
    dialogs_.ShowMessage(user_texts_[*note.text]);
    return;
  }
  const ArmResult armed = schedule.Arm(plan);
  // A note that does not refuse is only a remark on the armed plan, so it waits until the arming
  // has succeeded; if the schedule turned the plan down, it is not shown.
  if (armed.armed && note.text) dialogs_.ShowMessage(user_texts_[*note.text]);
  if (armed.day != 0) {
    // The day a daily moment was armed for shows on the date picker; it is
    // kept in memory only, the file keeps the day it had.
    settings.date_text = texts_.DateToText(armed.day);
    // Read back from the text just stored, so the picker and the settings hold the same day.
    date_picker.SetDate(texts_.TextToDate(settings.date_text));
  }
}

// Applies the same test as StartPlan, so an action listed here is one StartPlan would not refuse
// for the computer's capabilities. With no capabilities to ask, the whole table is returned, in
// its own order.
std::vector<ActionKind> MainForm::ArmableActions() {
  std::vector<ActionKind> armable;
  for (const ActionEntry& action : ActionTable()) {
    if (!services_.capabilities ||
        !NoteForArming(action.kind, services_.capabilities->Of(action.kind)).refused)
      armable.push_back(action.kind);
  }
  return armable;
}

// Runs an event and turns a standard exception into an error box, so one failed event does not end
// the program. Whatever the event did before it threw stays done, and exceptions not derived from
// std::exception pass through.
void MainForm::Dispatch(const std::function<void()>& event) {
  try {
    event();
  } catch (const std::exception& error) {
    dialogs_.ShowError(ErrorBoxText(error.what()));
  }
}

std::string MainForm::SettingsPath() const {
  return services_.settings_location.SettingsPath(app_path);
}

void MainForm::SetClockPaneShown(bool shown) {
  if (shown) {
    // The ticker fires on the whole seconds only, so the pane is filled in first; otherwise it
    // would show an old time until the next second.
    UpdateClockPane();
    clock_timer->Start();
  } else {
    clock_timer->Stop();
  }
}

void MainForm::UpdateClockPane() {
  clock_pane.SetCaption(texts_.DateTimeToText(services_.clock.Now()));
}

}  // namespace kestrune
