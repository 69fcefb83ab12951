#include "linux/power/log_off_route.h"

#include <QDBusConnectionInterface>

#include "linux/power/logind_power_requests.h"

namespace kestrune {

std::string LogOffRoute(QDBusConnection session_bus) {
  QDBusConnectionInterface* names = session_bus.isConnected() ? session_bus.interface() : nullptr;
  for (const SessionManagerLogout& manager : KnownSessionManagers()) {
    if (names && names->isServiceRegistered(manager.service)) return manager.service;
  }
  return "logind TerminateSession";
}

}  // namespace kestrune
