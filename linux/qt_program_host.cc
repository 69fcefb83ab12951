#include "linux/qt_program_host.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QThread>
#include <cstdlib>
#include <iostream>

#include "core/base/action_table.h"
#include "core/program/armed_plan_watch.h"
#include "core/program/main_form.h"
#include "core/program/missed_targets.h"
#include "core/program/program_commands.h"
#include "core/schedule/warning_form.h"
#include "linux/linux_condition_sources.h"
#include "linux/power/deferred_keep_awake.h"
#include "linux/power/dry_run_power_requests.h"
#include "linux/power/idle_inhibitors.h"
#include "linux/power/journal_log.h"
#include "linux/power/log_off_route.h"
#include "linux/power/logind_inhibitors.h"
#include "linux/power/logind_power_requests.h"
#include "linux/power/logind_sleep_signal.h"
#include "linux/services/command_bus_names.h"
#include "linux/services/command_bus_service.h"
#include "linux/services/deferred_power_requests.h"
#include "linux/services/desktop_notifications.h"
#include "linux/services/qt_logind_capabilities.h"
#include "linux/services/qt_notice_icon.h"
#include "linux/services/qt_policy_source.h"
#include "linux/services/qt_system_languages.h"
#include "linux/services/qt_translations.h"
#include "linux/views/activation_watch.h"
#include "linux/views/main_window.h"
#include "linux/views/tray.h"
#include "linux/views/warn_window.h"
#include "linux/views/warning_notice.h"
#include "linux/wayland/layer_shell_front.h"
#include "linux/wayland/wlr_output_power.h"
#include "linux/wayland/xdg_window_activation.h"

namespace kestrune {

QtProgramHost::QtProgramHost(LinuxStart start)
    : start_(std::move(start)),
      boxes_(MessageBoxesFromEnvironment()),
      dialogs_(*boxes_),
      form_dialogs_(dialogs_, [this] { AnswerBusyUntilServing(); }),
      window_activation_(CreateXdgWindowActivation()),
      application_(QtApplicationHost::DefaultEndLoop(), window_activation_.get()),
      startup_list_(XdgAutostartList::ForCurrentUser()),
      files_(SystemFileStore()),
      settings_location_(XdgSettingsLocation::ForCurrentUser()),
      notifier_([this] {
        return std::make_unique<DesktopNotifications>(
            QDBusConnection::sessionBus(),
            NoticeCallbacks{[this](NoticeAction action) {
                              Form().Dispatch([this, action] { Form().OnNoticeAction(action); });
                            },
                            [this] { Form().Dispatch([this] { Form().OnNoticeClosed(); }); }},
            std::cerr, QStringLiteral("Kestrune"), NoticeIcon(start_.executable_path));
      }),
      blockers_([] { return std::make_unique<LogindInhibitors>(QDBusConnection::systemBus()); }) {
  if (start_.options.dry_run) {
    power_ = std::make_unique<DryRunPowerRequests>(
        std::cout, [] { return LogOffRoute(QDBusConnection::sessionBus()); },
        [this] { return Display().Route(); }, [this] { return StoredCommand(); });
    outcome_log_ = std::make_unique<NoOutcomeLog>();
    keep_awake_ = std::make_unique<NoKeepAwake>();
  } else {
    power_ = std::make_unique<DeferredPowerRequests>(
        [this]() -> std::unique_ptr<PowerRequests> {
          return std::make_unique<LogindPowerRequests>(
              QDBusConnection::systemBus(), QDBusConnection::sessionBus(), Display(), std::cerr,
              start_.session_id,
              RequestOutcome{[this](ActionKind, const std::string& call) {
                               last_outcome_->Write("accepted: " + call);
                             },
                             [this](ActionKind kind, const std::string& reason) {
                               if (!refusals_) return;
                               const ActionEntry* action = FindAction(kind);
                               refusals_->Refused(action ? Form().Words()[action->name] : "",
                                                  reason);
                             }},
              command_request_.get());
        },
        [this]() -> ScreenOffAvailability {
          const DisplayRoute route = Display().Route();
          return {route.Available(), route.missing};
        });
    capabilities_ = std::make_unique<QtLogindCapabilities>(
        [] { return QDBusConnection::systemBus(); }, start_.session_id,
        [this] { return StoredCommand(); }, FindExecutableOnPath);
    outcome_log_ = std::make_unique<JournalLog>();
    programs_ = std::make_unique<SpawnedPrograms>([](std::function<void()> ended) {
      QMetaObject::invokeMethod(qApp, std::move(ended), Qt::QueuedConnection);
    });
    keep_awake_ = std::make_unique<DeferredKeepAwake>([] {
      return std::make_unique<IdleInhibitors>(QDBusConnection::systemBus(),
                                              QDBusConnection::sessionBus());
    });
  }
  last_outcome_ = std::make_unique<LastOutcomeLog>(*outcome_log_, clock_);
  // Through the last-outcome log, so --status also tells how a command ended.
  // The logind requests are made later, at the first request, and find it.
  if (programs_) {
    command_request_ = std::make_unique<CommandRequest>(
        [this] { return StoredCommand(); }, FindExecutableOnPath, *programs_, *last_outcome_);
  }
  plan_watch_ = std::make_unique<ArmedPlanWatch>(*power_, *keep_awake_, *last_outcome_);
  // The policy's own folder moves only for a dry run, which requests nothing:
  // a user cannot set the variable to slip out of the machine's policy.
  policy_ = std::make_unique<QtPolicySource>(
      SystemPolicyPaths(std::getenv("XDG_CONFIG_DIRS"),
                        start_.options.dry_run ? std::getenv("KESTRUNE_POLICY_DIR") : nullptr),
      std::cerr);
}

DisplayPower& QtProgramHost::Display() {
  if (!display_) {
    // A wlroots compositor turns its outputs off for its clients; the other
    // sessions are asked at each request.
    display_ = CreateWlrOutputPower();
    if (!display_) {
      display_ = std::make_unique<SessionDisplayPower>(DisplayEnvironment::Current(),
                                                       QDBusConnection::sessionBus(), std::cerr);
    }
  }
  return *display_;
}

// Defined here, where the classes that the header only forward-declares are complete, as
// unique_ptr needs for deleting them. Members go in reverse order of declaration: the windows,
// tray and command service before program_, and program_ before the services it was given.
QtProgramHost::~QtProgramHost() = default;

UserCommand QtProgramHost::StoredCommand() {
  if (!program_) return {};
  return {Form().settings.command, Form().settings.command_args};
}

void QtProgramHost::SetApplicationTitle(const std::string& title) {
  QCoreApplication::setApplicationName(QString::fromStdString(title));
}

bool QtProgramHost::ClaimSingleInstance() {
  instance_guard_ = FlockSingleInstance::ForCurrentSession(kSingleInstanceName);
  switch (instance_guard_->TryClaim()) {
    case FlockSingleInstance::Claim::kClaimed:
      return true;
    case FlockSingleInstance::Claim::kHeldElsewhere:
      return false;
    case FlockSingleInstance::Claim::kNoPlace:
      break;
  }
  // No lock file anywhere: the command service's name on the session bus,
  // held from now on, keeps the program single instead.
  if (AnswerBusyUntilServing()) return true;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (bus.isConnected() && bus.interface() != nullptr &&
      bus.interface()->isServiceRegistered(kCommandBusService).value()) {
    return false;
  }
  guard_failure_ = "Unable to make sure that the program runs only once: no lock file (" +
                   instance_guard_->Problems() + ") and no session bus";
  return false;
}

bool QtProgramHost::AnswerBusyUntilServing() {
  if (command_service_) return true;
  command_service_ = std::make_unique<CommandBusService>(QDBusConnection::sessionBus(), clock_,
                                                         [this] { return ShowMainWindow(); });
  if (command_service_->Register()) return true;
  command_service_.reset();
  return false;
}

void QtProgramHost::ShowMessage(const std::string& text) {
  dialogs_.ShowMessage(text);
}

void QtProgramHost::CreateMainWindow() {
  conditions_ = std::make_unique<LinuxConditionSources>(QDBusConnection::sessionBus(),
                                                        std::getenv(kCountersDirectoryVariable));
  program_ = std::make_unique<ProgramAssembly>(
      ProgramServices{clock_, timers_, locale_, form_dialogs_, *plan_watch_, startup_list_, shell_,
                      files_, settings_location_, application_, start_.executable_path,
                      start_.options.arguments, nullptr, SystemUiLanguages(), capabilities_.get(),
                      conditions_->Sources(), &file_picker_, policy_.get()},
      utc_offset_);
  // Qt's own texts (message-box buttons) in the language of the program's.
  InstallQtTranslations(*qApp, QString::fromUtf8(LanguageTag(Form().Words().GetLanguage())));
  Form().AttachNotifier(notifier_);
  plan_watch_->Follow(Form().GetSchedule(), Form().alert_settings, clock_);
  Form().session_ending = [this] { plan_watch_->SessionEnding(); };
  refusals_ = std::make_unique<RefusalReport>(notifier_, *last_outcome_, Form().Words());
  missed_targets_ = std::make_unique<MissedTargets>(
      MissedTargets::Services{Form().GetSchedule(), clock_, locale_, Form().Words(), notifier_,
                              *last_outcome_, [this] { Form().StartSchedule(); }});
  sleep_signal_ = std::make_unique<LogindSleepSignal>(
      QDBusConnection::systemBus(), *missed_targets_,
      [this](const std::function<void()>& event) { Form().Dispatch(event); });
  main_window_ = std::make_unique<QtMainWindow>(Form(), application_, locale_);
  application_.AddWindow(
      main_window_.get(), [this] { return Form().window.Visible(); }, true);
  program_->StartUp();
  Commands().LastOutcome = [this] { return last_outcome_->Last(); };
  display_services_ = std::make_unique<DisplayServiceWatch>(QDBusConnection::sessionBus(), [this] {
    Form().Dispatch([this] { Form().ShowScreenOffAvailability(); });
  });
}

bool QtProgramHost::ShowMainWindow() {
  // Still starting: the window comes by itself.
  if (!program_ || !main_window_ || !warn_window_) return false;
  // The warning's count stands in for the main window while it runs.
  if (program_->Warning().window.Visible()) return false;
  if (main_window_->isVisible() && !main_window_->isMinimized()) return false;
  Form().Dispatch([this] { Form().tray.RestoreFromTray(); });
  return true;
}

bool QtProgramHost::BringRunningInstanceBack() {
  QDBusMessage call = QDBusMessage::createMethodCall(kCommandBusService, kCommandBusPath,
                                                     kCommandBusInterface, "Show");
  const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
  return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
         reply.arguments()[0].toBool();
}

void QtProgramHost::ServeCommands() {
  if (command_service_) {
    command_service_->Serve(Commands());
  } else {
    command_service_ = std::make_unique<CommandBusService>(
        QDBusConnection::sessionBus(), Commands(), clock_, [this] { return ShowMainWindow(); });
    // Without a session bus (or with the name taken) the program runs on
    // without commands; the lock file alone keeps it single.
    if (!command_service_->Register()) {
      command_service_.reset();
      return;
    }
  }
  Commands().OnStateChanged = [this] { command_service_->NotifyStateChanged(); };
}

// Needs neither program_ nor a window, so it also works in a process that never calls
// CreateMainWindow. Later calls return the same client.
CommandChannel& QtProgramHost::RunningInstance() {
  if (!running_instance_)
    running_instance_ = std::make_unique<CommandBusClient>(QDBusConnection::sessionBus());
  return *running_instance_;
}

void QtProgramHost::Print(const std::string& out, const std::string& err) {
  std::cout << out << std::flush;
  std::cerr << err << std::flush;
}

// Blocks the calling thread, with no events handled meanwhile. The value must not be negative: the
// cast would turn it into a huge wait.
void QtProgramHost::Pause(int milliseconds) {
  QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void QtProgramHost::CreateWarningWindow() {
  program_->AttachWarningForm(&blockers_);
  front_layer_ = CreateLayerShellFront();
  warn_window_ = std::make_unique<QtWarnWindow>(program_->Warning(), Form(), locale_,
                                                front_layer_.get(), window_activation_.get());
  application_.AddWindow(
      warn_window_.get(), [this] { return program_->Warning().window.Visible(); }, false);
  if (!front_layer_ && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    // No way to put the window in front: the count goes out as a critical
    // notice as well.
    warning_notifier_ = std::make_unique<DesktopNotifications>(
        QDBusConnection::sessionBus(),
        NoticeCallbacks{[this](NoticeAction action) { warning_notice_->OnAction(action); }, {}},
        std::cerr, QStringLiteral("Kestrune"), NoticeIcon(start_.executable_path),
        DesktopNotifications::Urgency::kCritical);
    warning_notice_ =
        std::make_unique<WarningNotice>(program_->Warning(), Form(), *warning_notifier_);
  }
  // Painted at four sizes: after the main window's first paint, as its own.
  main_window_->AfterFirstPaint([this] { warn_window_->setWindowIcon(ApplicationIcon()); });
  activation_ = std::make_unique<ActivationWatch>(main_window_.get(), warn_window_.get(), [this] {
    // An auto-started or repeating program goes to the tray at its first
    // activation: the tray comes first, and both come after the first paint.
    main_window_->AfterFirstPaint([this] {
      EnsureTray();
      Form().Dispatch([this] { Form().OnActivate(); });
    });
  });
}

void QtProgramHost::EnsureTray() {
  // The first paint, the first activation and a start in the tray can each lead here; whichever
  // comes first creates the icon and the others find it.
  if (tray_) return;
  tray_ = std::make_unique<QtTray>(Form(), ApplicationIcon(), HasStatusNotifierHost);
}

void QtProgramHost::RunMessageLoop() {
  if (start_.options.in_tray) {
    // Not shown, the program minimised: only the tray icon is left, and the
    // first activation waits until the user brings the window back.
    EnsureTray();
    application_.StartMinimized(main_window_.get());
    program_->ShowAtStart(/*in_tray=*/true);
  } else {
    program_->ShowAtStart(/*in_tray=*/false);
    main_window_->AfterFirstPaint([this] { EnsureTray(); });
  }
  // Returns only when the application quits; its exit code is not passed on.
  QApplication::exec();
}

}  // namespace kestrune
