// Stands in for the running program's power side: one long-lived
// LogindPowerRequests on the buses of the environment, fed one request per
// line on standard input, so a fault script can break logind between requests
// and see that the same object copes and recovers. Refusals go to standard
// error exactly as in the program.
//
// Commands: shutdown, reboot, force, suspend, hibernate, logoff, ping, quit.
// Every command is answered on standard output once it has been handed over,
// "ping" with "pong", which shows the event loop still turns.

#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QSocketNotifier>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <string>

#include "linux/power/logind_power_requests.h"

namespace {

// The display is not part of these faults.
class NoDisplayPower : public kestrune::DisplayPower {
 public:
  void EnterLowPower() override {}
  kestrune::DisplayRoute Route() override { return {"none", ""}; }
};

void Answer(const std::string& text) {
  std::cout << text << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const std::string session_id = argc > 1 ? argv[1] : "";

  NoDisplayPower display;
  kestrune::LogindPowerRequests power(QDBusConnection::systemBus(), QDBusConnection::sessionBus(),
                                      display, std::cerr, session_id);

  const std::map<std::string, std::function<void()>> requests = {
      {"shutdown", [&] { power.Request(kestrune::ActionKind::kShutDown); }},
      {"reboot", [&] { power.Request(kestrune::ActionKind::kRestart); }},
      {"force", [&] { power.Request(kestrune::ActionKind::kForcedShutDown); }},
      {"suspend", [&] { power.Request(kestrune::ActionKind::kSuspend); }},
      {"hibernate", [&] { power.Request(kestrune::ActionKind::kHibernate); }},
      {"logoff", [&] { power.Request(kestrune::ActionKind::kLogOff); }},
  };

  std::string pending;
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char buffer[256];
    const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) {
      QCoreApplication::quit();
      return;
    }
    pending.append(buffer, static_cast<size_t>(got));
    for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
      const std::string command = pending.substr(0, end);
      pending.erase(0, end + 1);
      if (command == "quit") {
        QCoreApplication::quit();
        return;
      }
      if (command == "ping") {
        Answer("pong");
        continue;
      }
      const auto request = requests.find(command);
      if (request == requests.end()) {
        Answer("unknown " + command);
        continue;
      }
      request->second();
      Answer("sent " + command);
    }
  });
  return QCoreApplication::exec();
}
