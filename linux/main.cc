#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/program/program.h"
#include "core/program/version.h"
#include "linux/qt_program_host.h"
#include "linux/services/qt_translations.h"
#include "linux/services/run_options.h"
#include "linux/views/fonts.h"

int main(int argc, char** argv) {
  // Answered before Qt starts, so that it works with no display, as package
  // checks and scripts run it.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("Kestrune %s\n", kestrune::kVersionString);
      return 0;
    }
  }

  QApplication application(argc, argv);
  // The program lives on in the tray with every window hidden; only the
  // form's own close ends it.
  QApplication::setQuitOnLastWindowClosed(false);
  QGuiApplication::setDesktopFileName("kestrune");
  // Message-box buttons in the windows' language.
  kestrune::InstallQtTranslations(application, QStringLiteral("zh_CN"));
  // Message boxes and the tray menu in the windows' font, so that one set of
  // faces serves every text of the program.
  QApplication::setFont(kestrune::InterfaceFont("Arial", 11));

  kestrune::LinuxStart start;
  start.executable_path = kestrune::ExecutablePath();
  start.arguments.assign(argv + 1, argv + argc);  // Qt's own options already taken out
  start.dry_run =
      kestrune::DryRunRequested(start.arguments, std::getenv(kestrune::kDryRunVariable));
  start.minimized = kestrune::MinimizedRequested(start.arguments);
  const char* session = std::getenv("XDG_SESSION_ID");
  start.session_id = session ? session : "";

  kestrune::QtProgramHost host(std::move(start));
  return kestrune::RunProgram(host);
}
