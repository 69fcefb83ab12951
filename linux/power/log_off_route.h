#pragma once

#include <QDBusConnection>
#include <string>

namespace kestrune {

// How a log off would go now, as the dry-run lines name it: the first known
// session manager running on `session_bus`, else logind ending the session.
std::string LogOffRoute(QDBusConnection session_bus);

}  // namespace kestrune
