#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "core/controls/form_focus.h"
#include "core/power/command_request.h"
#include "core/power/power_capabilities.h"
#include "core/power/power_requests.h"
#include "core/program/armed_plan_watch.h"
#include "core/program/program.h"
#include "core/program/program_assembly.h"
#include "core/program/run_options.h"
#include "core/settings/settings_location.h"
#include "os/local_clock.h"
#include "os/windows/ansi_profile_codec.h"
#include "windows/power/created_processes.h"
#include "windows/power/win32_power_requests.h"
#include "windows/services/command_pipe_client.h"
#include "windows/services/command_pipe_security.h"
#include "windows/services/mutex_single_instance.h"
#include "windows/services/registry_policy_source.h"
#include "windows/services/registry_startup_list.h"
#include "windows/services/set_clock.h"
#include "windows/services/shutdown_blockers.h"
#include "windows/services/tray_balloon.h"
#include "windows/services/user_settings_location.h"
#include "windows/services/win32_application_host.h"
#include "windows/services/win32_condition_sources.h"
#include "windows/services/win32_dialogs.h"
#include "windows/services/win32_file_picker.h"
#include "windows/services/win32_locale_formats.h"
#include "windows/services/win32_shell.h"
#include "windows/services/win32_timer_factory.h"

namespace kestrune {

class CommandPipeServer;
class MissedTargets;
class WakeForPlan;
class WakeTimer;
class MainWindow;
class MainForm;
class WindowOnDemandWarning;
class WarningForm;
class TrayWindow;
class WarnWindow;

// The Windows program: the back-ends, the two forms and their windows, and
// the message loop.
class Win32ProgramHost : public ProgramHost {
 public:
  Win32ProgramHost(std::string executable_path, RunOptions options);
  ~Win32ProgramHost() override;

  void SetApplicationTitle(const std::string& title) override;
  bool ClaimSingleInstance() override;
  void ShowMessage(const std::string& text) override;
  void CreateMainWindow() override;
  void CreateWarningWindow() override;
  ProgramCommands& Commands() override { return program_->Commands(); }
  void ServeCommands() override;
  void RunMessageLoop() override;
  CommandChannel& RunningInstance() override { return running_instance_; }
  void Print(const std::string& out, const std::string& err) override;
  void Pause(int milliseconds) override { Sleep(static_cast<DWORD>(milliseconds)); }

 private:
  void WireApplicationEvents();
  void ReportRefusal(ActionKind kind, const PowerRequestFailure& failure);
  MainForm& Form() { return program_->Form(); }
  // The command as the settings hold it now.
  UserCommand StoredCommand();

  std::string executable_path_;
  RunOptions options_;
  // Before the power requests: the dry-run log goes beside the settings file.
  UserSettingsLocation settings_location_;
  FolderCreatingFileStore files_;
  HICON icon_;
  Win32ApplicationHost application_;
  Win32Dialogs dialogs_;
  MutexSingleInstance instance_guard_;
  LocalClock system_clock_;
  Win32TimerFactory system_timers_;
  // A dry run may be given a clock set from a file, and timers at its pace.
  std::unique_ptr<SetClock> set_clock_;
  std::unique_ptr<PacedTimerFactory> paced_timers_;
  Clock& clock_;
  TimerFactory& timers_;
  LocalUtcOffset utc_offset_;
  Win32LocaleFormats locale_;
  // Kestrune.log beside the settings file; nothing in dry-run mode. Every
  // line goes through the last-outcome log, which --status reads.
  std::unique_ptr<OutcomeLog> outcome_log_;
  std::unique_ptr<LastOutcomeLog> last_outcome_;
  // The run-a-command action's programs, followed to their end in the
  // outcome log; null in dry-run mode.
  std::unique_ptr<CreatedProcesses> programs_;
  std::unique_ptr<CommandRequest> command_request_;
  std::unique_ptr<PowerRequests> power_;
  // Null in dry-run mode, where the plan arms whatever the machine offers.
  std::unique_ptr<PowerCapabilities> capabilities_;
  // What a condition plan waits for: processes, input, activity.
  Win32ConditionSources conditions_;
  // An armed plan keeps the machine from its idle sleep; the schedule's
  // requests go through the watch, which lets that go first.
  std::unique_ptr<KeepAwake> keep_awake_;
  std::unique_ptr<ArmedPlanWatch> plan_watch_;
  // A request the system refused, as a balloon with the system's words.
  std::unique_ptr<RefusalReport> refusals_;
  RegistryStartupList startup_list_;
  // The administrator's policy under the registry's policy keys; what it
  // cannot read goes to the debugger output.
  RegistryPolicySource policy_source_;
  Win32Shell shell_;
  Win32FilePicker file_picker_;
  AnsiProfileCodec profile_codec_;
  FormFocus activation_;
  ShutdownBlockers blockers_;

  // Builds the warning window the first time a count opens. The schedule
  // hands it the counts: it outlives the forms.
  std::unique_ptr<WindowOnDemandWarning> warning_on_demand_;
  // The forms are declared before their windows and so outlive them: a
  // window still handles messages for its form while it is destroyed.
  std::unique_ptr<ProgramAssembly> program_;
  std::unique_ptr<MainWindow> main_window_;
  std::unique_ptr<TrayWindow> tray_;
  // The heads-up notice as a balloon at the tray icon.
  std::unique_ptr<TrayBalloonNotifier> balloon_;
  // A moment that passed while the computer slept, told at the resume.
  std::unique_ptr<MissedTargets> missed_targets_;
  // With WakeToRun, a timer that wakes the sleeping computer for the plan;
  // none in dry-run mode.
  std::unique_ptr<WakeTimer> wake_timer_;
  std::unique_ptr<WakeForPlan> wake_for_plan_;
  std::unique_ptr<WarnWindow> warn_window_;
  PipeSecurity pipe_security_{CurrentUserSid()};
  std::unique_ptr<CommandPipeServer> command_server_;
  CommandPipeClient running_instance_;
};

}  // namespace kestrune
