#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnection>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "core/base/language.h"
#include "core/commands/command_client.h"
#include "core/commands/command_parser.h"
#include "core/program/program.h"
#include "core/program/run_options.h"
#include "core/program/version.h"
#include "core/settings/language_setting.h"
#include "linux/qt_program_host.h"
#include "linux/services/command_bus_client.h"
#include "linux/services/qt_session_restore.h"
#include "linux/services/qt_system_languages.h"
#include "linux/services/qt_translations.h"
#include "linux/services/run_options.h"
#include "linux/views/fonts.h"

namespace {

// Help, version and usage errors need nobody to ask.
class NoChannel : public kestrune::CommandChannel {
 public:
  std::optional<kestrune::CommandReply> Send(const kestrune::Request&) override {
    return std::nullopt;
  }
};

bool GoesToTheRunningProgram(const kestrune::Command& command) {
  return std::holds_alternative<kestrune::ArmCommand>(command) ||
         std::holds_alternative<kestrune::PostponeCommand>(command) ||
         std::holds_alternative<kestrune::StopCommand>(command) ||
         std::holds_alternative<kestrune::StatusCommand>(command);
}

// Asks the running program, if any, with no display needed: scripts and
// terminals without one (ssh, cron) can query and stop it. The connection is
// a private one, closed again, so that a program started next begins afresh.
kestrune::ClientOutcome AskRunningProgram(int argc, char** argv,
                                          const kestrune::ParsedCommandLine& parsed) {
  QCoreApplication application(argc, argv);
  const QString name = QStringLiteral("kestrune-command");
  kestrune::ClientOutcome outcome;
  {
    kestrune::CommandBusClient client(
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, name));
    outcome = kestrune::RunCommandLine(parsed, client, kestrune::kVersionString);
  }
  if (outcome.then == kestrune::ClientOutcome::Then::kExit) {
    // Ended here, before Qt's D-Bus thread is torn down with the
    // application: that teardown races a late bus message now and then and
    // prints Qt's warnings after the answer, which scripts would read as
    // an error.
    std::fputs(outcome.out.c_str(), stdout);
    std::fputs(outcome.err.c_str(), stderr);
    std::fflush(nullptr);
    std::_Exit(outcome.exit_code);
  }
  QDBusConnection::disconnectFromBus(name);
  return outcome;
}

}  // namespace

int main(int argc, char** argv) {
  const kestrune::ParsedCommandLine parsed = kestrune::ParseCommandLine(
      kestrune::WithoutQtOptions(std::vector<std::string>(argv + 1, argv + argc)));
  kestrune::ClientOutcome outcome;
  if (GoesToTheRunningProgram(parsed.command)) {
    outcome = AskRunningProgram(argc, argv, parsed);
  } else {
    // Answered before Qt starts, so that it works with no display, as package
    // checks and scripts run it.
    NoChannel none;
    outcome = kestrune::RunCommandLine(parsed, none, kestrune::kVersionString);
  }
  if (outcome.then == kestrune::ClientOutcome::Then::kExit) {
    std::fputs(outcome.out.c_str(), stdout);
    std::fputs(outcome.err.c_str(), stderr);
    return outcome.exit_code;
  }

  // Qt sends each repaint to the X server in a shared-memory image and, before
  // painting into it again, waits for the server to have read it: a round trip
  // and a wake-up of Qt's X reader thread at every clock second. The window is
  // small and repaints little, so its pixels go over the socket instead. Only
  // for this program: what it starts (a web browser) chooses for itself.
  const bool shared_images_chosen = qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
  if (!shared_images_chosen) qputenv("QT_XCB_NO_MITSHM", "1");
  QApplication application(argc, argv);
  if (!shared_images_chosen) qunsetenv("QT_XCB_NO_MITSHM");
  if (kestrune::StartedBySessionRestore(application)) return 0;
  kestrune::DeclineSessionRestore(application);
  // The program lives on in the tray with every window hidden; only the
  // form's own close ends it.
  QApplication::setQuitOnLastWindowClosed(false);
  QGuiApplication::setDesktopFileName("kestrune");
  // Message-box buttons in the system's language until the main window picks
  // its own (the settings file may choose another one).
  kestrune::InstallQtTranslations(
      application, QString::fromUtf8(kestrune::LanguageTag(kestrune::ChooseLanguage(
                       kestrune::kAutomaticLanguage, kestrune::SystemUiLanguages()))));
  // Message boxes and the tray menu in the windows' font, so that one set of
  // faces serves every text of the program.
  QApplication::setFont(kestrune::InterfaceFont("Arial", 11));

  const bool arm = outcome.then == kestrune::ClientOutcome::Then::kStartProgramArmed;
  kestrune::LinuxStart start;
  start.executable_path = kestrune::ExecutablePath();
  // Qt's own options are taken out of argv by now.
  start.options =
      kestrune::ResolveRunOptions(std::vector<std::string>(argv + 1, argv + argc), parsed.start,
                                  arm, std::getenv(kestrune::kDryRunVariable));
  const char* session = std::getenv("XDG_SESSION_ID");
  start.session_id = session ? session : "";

  kestrune::QtProgramHost host(std::move(start));
  return kestrune::RunProgram(host, arm ? std::optional(outcome.arm) : std::nullopt);
}
