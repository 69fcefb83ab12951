#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/base/outcome_log.h"
#include "core/power/command_request.h"
#include "core/power/keep_awake.h"
#include "core/power/power_requests.h"
#include "core/program/program.h"
#include "core/program/program_assembly.h"
#include "core/program/run_options.h"
#include "linux/power/display_power.h"
#include "linux/power/display_service_watch.h"
#include "linux/power/spawned_programs.h"
#include "linux/services/command_bus_client.h"
#include "linux/services/deferred_alerts.h"
#include "linux/services/flock_single_instance.h"
#include "linux/services/notifying_dialogs.h"
#include "linux/services/qt_application_host.h"
#include "linux/services/qt_dialogs.h"
#include "linux/services/qt_file_picker.h"
#include "linux/services/qt_locale_formats.h"
#include "linux/services/qt_shell.h"
#include "linux/services/qt_timer_factory.h"
#include "linux/services/window_activation.h"
#include "linux/services/xdg_autostart_list.h"
#include "linux/services/xdg_settings_location.h"
#include "linux/views/front_layer.h"
#include "linux/views/message_boxes.h"
#include "os/local_clock.h"

namespace kestrune {

class ActivationWatch;
class ArmedPlanWatch;
class RefusalReport;
class MissedTargets;
class LogindSleepSignal;
class CommandBusService;
class LinuxConditionSources;
class QtMainWindow;
class QtTray;
class QtWarnWindow;
class WarningNotice;
class MainForm;
class WarningForm;

struct LinuxStart {
  std::string executable_path;
  RunOptions options;
  std::string session_id;  // $XDG_SESSION_ID
};

// The program's entry on a Linux desktop with Qt: the platform services, the
// two windows with their widgets and the tray, and Qt's event loop. What the
// first look of the window does not need (the tray, the buses of the power
// requests) is set up once the window is on screen.
class QtProgramHost : public ProgramHost {
 public:
  explicit QtProgramHost(LinuxStart start);
  ~QtProgramHost() override;

  void SetApplicationTitle(const std::string& title) override;
  bool ClaimSingleInstance() override;
  std::string SingleInstanceFailure() override { return guard_failure_; }
  void ShowMessage(const std::string& text) override;
  bool BringRunningInstanceBack() override;
  void CreateMainWindow() override;
  void CreateWarningWindow() override;
  ProgramCommands& Commands() override { return program_->Commands(); }
  void ServeCommands() override;
  void RunMessageLoop() override;
  CommandChannel& RunningInstance() override;
  void Print(const std::string& out, const std::string& err) override;
  void Pause(int milliseconds) override;

 private:
  // The tray is needed from the first activation on (an auto-started or
  // repeating program goes there at once); creating it asks the desktop
  // whether it has one.
  void EnsureTray();
  // Claims the command service's name before the program can serve, every
  // command answered "busy" meanwhile: a start-up box that waits for the user
  // then makes no command wait for it, or look for the program in vain.
  // False when there is no session bus or the name has an owner.
  bool AnswerBusyUntilServing();
  // The way to the display, built at first use: a wlroots compositor is learnt
  // from the Qt application, which may not exist yet when the host is made.
  DisplayPower& Display();
  // The running side of a second start: false when the window is on screen.
  bool ShowMainWindow();
  MainForm& Form() { return program_->Form(); }
  // The command as the settings hold it now.
  UserCommand StoredCommand();

  LinuxStart start_;
  std::unique_ptr<FlockSingleInstance> instance_guard_;
  std::string guard_failure_;

  // Services first: the windows below use them until they are gone.
  std::unique_ptr<MessageBoxes> boxes_;
  QtDialogs dialogs_;
  // The form's boxes: one that opens before the commands are served claims
  // their name, answering "busy".
  NotifyingDialogs form_dialogs_;
  LocalClock clock_;
  LocalUtcOffset utc_offset_;
  QtTimerFactory timers_;
  QtLocaleFormats locale_;
  QtShell shell_;
  QtFilePicker file_picker_;
  std::unique_ptr<WindowActivation> window_activation_;
  QtApplicationHost application_;
  XdgAutostartList startup_list_;
  DirectoryCreatingFileStore files_;
  XdgSettingsLocation settings_location_;
  std::unique_ptr<DisplayPower> display_;
  std::unique_ptr<PowerRequests> power_;
  // Null in dry-run mode: the machine's own answers would make the program's
  // behaviour depend on where it is tried.
  std::unique_ptr<PowerCapabilities> capabilities_;
  // What condition plans watch: processes, the user's input, the activity
  // counters and the media players; made with the form.
  std::unique_ptr<LinuxConditionSources> conditions_;
  std::unique_ptr<PolicySource> policy_;
  // The outcome log and the idle inhibit of an armed plan; the schedule's
  // requests go through the watch, which lets the inhibit go first.
  std::unique_ptr<OutcomeLog> outcome_log_;
  // Every outcome line goes through it, so --status can tell the last.
  std::unique_ptr<LastOutcomeLog> last_outcome_;
  // The run-a-command action's programs, followed to their end in the log.
  std::unique_ptr<SpawnedPrograms> programs_;
  std::unique_ptr<CommandRequest> command_request_;
  std::unique_ptr<KeepAwake> keep_awake_;
  std::unique_ptr<ArmedPlanWatch> plan_watch_;
  std::unique_ptr<RefusalReport> refusals_;
  // The heads-up notice and the warning's blocking line, on the buses once
  // first needed.
  DeferredNotifier notifier_;
  DeferredBlockerSource blockers_;

  std::unique_ptr<ProgramAssembly> program_;
  // A moment that passed while the computer slept, told at the resume.
  std::unique_ptr<MissedTargets> missed_targets_;
  std::unique_ptr<LogindSleepSignal> sleep_signal_;
  // After the program: it tells the form.
  std::unique_ptr<DisplayServiceWatch> display_services_;
  std::unique_ptr<QtMainWindow> main_window_;
  std::unique_ptr<FrontLayer> front_layer_;
  std::unique_ptr<QtWarnWindow> warn_window_;
  std::unique_ptr<Notifier> warning_notifier_;
  std::unique_ptr<WarningNotice> warning_notice_;
  std::unique_ptr<QtTray> tray_;
  std::unique_ptr<ActivationWatch> activation_;
  std::unique_ptr<CommandBusService> command_service_;
  std::unique_ptr<CommandBusClient> running_instance_;
};

}  // namespace kestrune
