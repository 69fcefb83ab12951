#pragma once

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QObject>
#include <functional>
#include <ostream>
#include <string>

namespace kestrune {

// Makes method calls without waiting for the reply: logind may hold an
// interactive request while the user authenticates, or be slow to answer a
// question, and the GUI thread must not stop meanwhile. A refusal is written
// to the log with its D-Bus error name.
class DbusRequests {
 public:
  using ErrorHandler = std::function<void(const QDBusError&)>;
  using ReplyHandler = std::function<void(const QDBusMessage&)>;

  DbusRequests(QDBusConnection bus, std::ostream& log);

  QDBusConnection& Bus() { return bus_; }

  // `what` names the request in the log. `on_error` runs after the log line,
  // `on_reply` once the service accepted the request.
  void Send(const QDBusMessage& call, const std::string& what, ErrorHandler on_error = {},
            ReplyHandler on_reply = {});
  // For quick questions whose answer decides what to request. `on_reply` runs
  // only for a proper reply; an error or no answer in time is logged and then
  // goes to `on_error`. A late answer is dropped.
  void Ask(const QDBusMessage& call, const std::string& what, ReplyHandler on_reply,
           ErrorHandler on_error = {});

  void LogError(const std::string& what, const QDBusError& error);
  void LogNote(const std::string& text);

 private:
  void Watch(const QDBusPendingCall& pending, std::string what, ReplyHandler on_reply,
             ErrorHandler on_error);

  QDBusConnection bus_;
  std::ostream& log_;
  // Owns the reply watchers; they die with it, so no reply reaches a handler
  // after this object is gone.
  QObject context_;
};

}  // namespace kestrune
