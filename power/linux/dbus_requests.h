#pragma once

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QObject>
#include <functional>
#include <ostream>
#include <string>

namespace kestrune {

// Sends method calls without waiting for the reply: logind may hold an
// interactive request while the user authenticates, and the GUI thread must
// not stop meanwhile. A refusal is written to the log with its D-Bus error name.
class DbusRequests {
 public:
  using ErrorHandler = std::function<void(const QDBusError&)>;

  DbusRequests(QDBusConnection bus, std::ostream& log);

  QDBusConnection& Bus() { return bus_; }

  // `what` names the request in the log. `on_error` runs after the log line.
  void Send(const QDBusMessage& call, const std::string& what, ErrorHandler on_error = {});
  // For quick questions whose answer decides what to request.
  QDBusMessage Ask(const QDBusMessage& call, const std::string& what);

  void LogError(const std::string& what, const QDBusError& error);
  void LogNote(const std::string& text);

 private:
  QDBusConnection bus_;
  std::ostream& log_;
  // Owns the reply watchers; they die with it, so no reply outlives this object.
  QObject context_;
};

}  // namespace kestrune
