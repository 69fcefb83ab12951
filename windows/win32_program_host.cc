#include "windows/win32_program_host.h"

#include "core/base/action_table.h"
#include "core/program/command_line.h"
#include "core/program/main_form.h"
#include "core/program/missed_targets.h"
#include "core/program/program_commands.h"
#include "core/program/wake_for_plan.h"
#include "core/schedule/warning_form.h"
#include "core/settings/file_store.h"
#include "os/windows/utf16.h"
#include "windows/power/dry_run_power_requests.h"
#include "windows/power/power_api.h"
#include "windows/power/waitable_wake_timer.h"
#include "windows/power/win32_power_capabilities.h"
#include "windows/power/win32_power_requests.h"
#include "windows/services/command_pipe_name.h"
#include "windows/services/command_pipe_server.h"
#include "windows/services/parent_console.h"
#include "windows/services/rotating_file_log.h"
#include "windows/services/system_languages.h"
#include "windows/services/system_required_request.h"
#include "windows/views/main_window.h"
#include "windows/views/tray_window.h"
#include "windows/views/warn_window.h"
#include "windows/views/window_on_demand_warning.h"

namespace kestrune {
namespace {

constexpr const char* kDryRunLogName = "Kestrune-dry-run.log";
constexpr const char* kOutcomeLogName = "Kestrune.log";

std::unique_ptr<PowerRequests> MakePowerRequests(bool dry_run, const std::string& log_folder,
                                                 HWND application_window,
                                                 Win32PowerRequests::FailureReport on_failure,
                                                 UserCommandSource stored_command,
                                                 CommandRequest* command) {
  if (dry_run) {
    const std::string path = log_folder + kDryRunLogName;
    // The folder beside the settings file may not be made yet.
    return std::make_unique<DryRunPowerRequests>(
        [path, log = FileAndDebuggerLog(path)](const std::string& line) {
          CreateFoldersOf(path);
          log(line);
        },
        std::move(stored_command));
  }
  auto requests =
      std::make_unique<Win32PowerRequests>(SystemPowerApi(), application_window, command);
  requests->OnFailure = std::move(on_failure);
  return requests;
}

std::unique_ptr<OutcomeLog> MakeOutcomeLog(bool dry_run, const std::string& log_folder,
                                           const Clock& clock) {
  if (dry_run) return std::make_unique<NoOutcomeLog>();
  return std::make_unique<RotatingFileLog>(log_folder + kOutcomeLogName, clock);
}

}  // namespace

Win32ProgramHost::Win32ProgramHost(std::string executable_path, RunOptions options)
    : executable_path_(std::move(executable_path)),
      options_(std::move(options)),
      settings_location_(AppPathOf(executable_path_), SystemSettingsFolderProbe()),
      files_(SystemFileStore()),
      icon_(LoadIconW(GetModuleHandleW(nullptr), L"MAINICON")),
      application_(icon_),
      instance_guard_(kSingleInstanceName),
      set_clock_(SetClockFromEnvironment(options_.dry_run)),
      paced_timers_(set_clock_ ? std::make_unique<PacedTimerFactory>(system_timers_, *set_clock_)
                               : nullptr),
      clock_(set_clock_ ? static_cast<Clock&>(*set_clock_) : system_clock_),
      timers_(paced_timers_ ? static_cast<TimerFactory&>(*paced_timers_) : system_timers_),
      outcome_log_(MakeOutcomeLog(options_.dry_run, settings_location_.Folder(), clock_)),
      last_outcome_(std::make_unique<LastOutcomeLog>(*outcome_log_, clock_)),
      programs_(options_.dry_run ? nullptr : std::make_unique<CreatedProcesses>()),
      // Through the last-outcome log, so --status also tells how a command ended.
      command_request_(options_.dry_run ? nullptr
                                        : std::make_unique<CommandRequest>(
                                              [this] { return StoredCommand(); },
                                              FindWindowsExecutable, *programs_, *last_outcome_)),
      power_(MakePowerRequests(
          options_.dry_run, settings_location_.Folder(), application_.hwnd(),
          [this](ActionKind kind, const PowerRequestFailure& failure) {
            ReportRefusal(kind, failure);
          },
          [this] { return StoredCommand(); }, command_request_.get())),
      capabilities_(options_.dry_run ? nullptr
                                     : std::make_unique<Win32PowerCapabilities>(
                                           SystemSleepStates, [this] { return StoredCommand(); },
                                           FindWindowsExecutable)),
      keep_awake_(options_.dry_run ? std::unique_ptr<KeepAwake>(std::make_unique<NoKeepAwake>())
                                   : std::make_unique<SystemRequiredRequest>()),
      plan_watch_(std::make_unique<ArmedPlanWatch>(*power_, *keep_awake_, *last_outcome_)),
      policy_source_([](const std::string& line) {
        OutputDebugStringW(Utf8ToWide("Kestrune: " + line + "\n").c_str());
      }),
      shell_(application_.hwnd()),
      running_instance_(CommandPipeName(CurrentSessionId())) {}

Win32ProgramHost::~Win32ProgramHost() = default;

UserCommand Win32ProgramHost::StoredCommand() {
  if (!program_) return {};
  return {Form().settings.command, Form().settings.command_args};
}

void Win32ProgramHost::SetApplicationTitle(const std::string& title) {
  application_.SetTitle(title);
  dialogs_.SetTitle(title);
}

bool Win32ProgramHost::ClaimSingleInstance() {
  return instance_guard_.Claim();
}

void Win32ProgramHost::ShowMessage(const std::string& text) {
  dialogs_.ShowMessage(text);
}

void Win32ProgramHost::CreateMainWindow() {
  program_ = std::make_unique<ProgramAssembly>(
      ProgramServices{clock_, timers_, locale_, dialogs_, *plan_watch_, startup_list_, shell_,
                      files_, settings_location_, application_, executable_path_,
                      options_.arguments, &profile_codec_, SystemUiLanguages(), capabilities_.get(),
                      conditions_.Sources(), &file_picker_, &policy_source_},
      utc_offset_);
  plan_watch_->Follow(Form().GetSchedule(), Form().alert_settings, clock_);
  main_window_ = std::make_unique<MainWindow>(Form(), application_, activation_, icon_);
  file_picker_.SetOwner(main_window_->hwnd());
  // The icon goes into the tray once the main window is painted (the message
  // loop's first idle moment), or at once for a start without the window;
  // and before the program first minimises, as nothing else shows it then.
  tray_ = std::make_unique<TrayWindow>(Form(), icon_);
  application_.BeforeMinimize = [this] { tray_->PlaceIcon(); };
  balloon_ = std::make_unique<TrayBalloonNotifier>(
      tray_->hwnd(), tray_->IconId(), SystemNotifyIcon, SystemNotificationState,
      [this](bool on) { FlashTaskbarButton(application_.hwnd(), on); });
  Form().AttachNotifier(*balloon_);
  refusals_ = std::make_unique<RefusalReport>(*balloon_, *last_outcome_, Form().Words());
  Form().session_ending = [this] { plan_watch_->SessionEnding(); };
  missed_targets_ = std::make_unique<MissedTargets>(
      MissedTargets::Services{Form().GetSchedule(), clock_, locale_, Form().Words(), *balloon_,
                              *last_outcome_, [this] { Form().StartSchedule(); }});
  if (!options_.dry_run) {
    wake_timer_ = std::make_unique<WaitableWakeTimer>(utc_offset_);
    wake_for_plan_ = std::make_unique<WakeForPlan>(
        WakeForPlan::Services{Form().GetSchedule(), Form().alert_settings, *wake_timer_, clock_,
                              *balloon_, *last_outcome_, Form().Words()});
  }
  main_window_->OnSessionEnding = [this] { tray_->Remove(); };
  WireApplicationEvents();
  program_->StartUp();
  // GetPwrCapabilities answers at once: the radios show what this computer
  // offers before anything is armed.
  Form().Dispatch([this] { Form().ShowActionAvailability(); });
  Commands().LastOutcome = [this] { return last_outcome_->Last(); };
}

void Win32ProgramHost::ReportRefusal(ActionKind kind, const PowerRequestFailure& failure) {
  // Before the window there is no form to name the action in its language.
  if (!refusals_) return;
  const ActionEntry* action = FindAction(kind);
  // A failure of our own (a command that cannot start) has no system error
  // number to show.
  std::string reason = failure.call + ": " + failure.text;
  if (failure.error != 0) {
    reason += (failure.text.empty() ? "(" : " (") + std::to_string(failure.error) + ")";
  }
  refusals_->Refused(action ? Form().Words()[action->name] : "", reason);
}

void Win32ProgramHost::ServeCommands() {
  command_server_ = std::make_unique<CommandPipeServer>(CommandPipeName(CurrentSessionId()),
                                                        pipe_security_, Commands(), clock_);
  // A pipe that cannot be made leaves the program without commands; the
  // mutex alone keeps it single.
  if (!command_server_->Start()) command_server_.reset();
}

void Win32ProgramHost::Print(const std::string& out, const std::string& err) {
  // Attached only while writing: a program that runs on attached would end
  // with the console's Ctrl+C or its window's closing.
  ParentConsole console;
  if (!out.empty()) console.WriteOut(out);
  if (!err.empty()) console.WriteErr(err);
}

void Win32ProgramHost::WireApplicationEvents() {
  application_.OnUserMinimize = [this] {
    Form().Dispatch([this] { Form().tray.ApplicationMinimized(); });
  };
  application_.OnUserRestore = [this] {
    Form().Dispatch([this] { Form().tray.ApplicationRestored(); });
  };
  application_.OnUserClose = [this] { Form().Dispatch([this] { Form().Close(); }); };
  application_.OnGoingToSleep = [this] {
    Form().Dispatch([this] { missed_targets_->GoingToSleep(); });
  };
  application_.OnResumed = [this] { Form().Dispatch([this] { missed_targets_->Resumed(); }); };
}

void Win32ProgramHost::CreateWarningWindow() {
  // The window itself when the first count opens.
  warning_on_demand_ = std::make_unique<WindowOnDemandWarning>(
      [this]() -> WarningDisplay& { return program_->Warning(); },
      [this] {
        warn_window_ = std::make_unique<WarnWindow>(program_->Warning(), Form(),
                                                    application_.hwnd(), activation_);
      });
  program_->AttachWarningForm(&blockers_, warning_on_demand_.get());
}

void Win32ProgramHost::RunMessageLoop() {
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWNORMAL;

  // The taskbar button: shown without the show command's say.
  SetWindowPos(application_.hwnd(), nullptr, 0, 0, 0, 0,
               SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  // Not shown: the program starts minimised, which leaves only the tray icon.
  const bool in_tray = show == SW_SHOWMINNOACTIVE || options_.in_tray;
  bool icon_pending = true;
  if (in_tray || Form().AutoStarted()) {
    // No window to paint first: the program starts in the tray (at logon, it
    // goes there as its window is activated).
    tray_->PlaceIcon();
    icon_pending = false;
  }
  if (!in_tray) {
    main_window_->SetFirstShowCommand(show == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  }
  program_->ShowAtStart(in_tray);

  MSG message;
  for (;;) {
    // Nothing waiting, not even a paint: the window is on the screen.
    if (icon_pending && !PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
      tray_->PlaceIcon();
      icon_pending = false;
    }
    if (GetMessageW(&message, nullptr, 0, 0) <= 0) break;
    // Tab and the arrow keys move between the controls of either form.
    if (IsDialogMessageW(main_window_->hwnd(), &message)) continue;
    if (warn_window_ && IsDialogMessageW(warn_window_->hwnd(), &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace kestrune
