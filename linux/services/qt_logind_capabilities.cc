#include "linux/services/qt_logind_capabilities.h"

#include <QDBusMessage>

namespace kestrune {
namespace {

// Long enough for a busy logind, short enough that a hung one does not freeze
// the window that armed.
constexpr int kAnswerTimeoutMs = 2000;

const char* QuestionFor(ActionKind kind) {
  switch (kind) {
    case ActionKind::kShutDown:
    case ActionKind::kForcedShutDown:
      return "CanPowerOff";
    case ActionKind::kRestart:
      return "CanReboot";
    case ActionKind::kSuspend:
      return "CanSuspend";
    case ActionKind::kHibernate:
      return "CanHibernate";
    // Not logind's Can* questions: see Of.
    case ActionKind::kLogOff:
    case ActionKind::kLock:
    case ActionKind::kRunCommand:
      return nullptr;
  }
  return nullptr;
}

}  // namespace

QDBusConnection& QtLogindCapabilities::Bus() {
  if (!bus_) bus_ = bus_source_();
  return *bus_;
}

Availability QtLogindCapabilities::SessionLockable() {
  if (!Bus().isConnected()) return Availability::kUnavailable;
  QDBusMessage get_session =
      QDBusMessage::createMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                     "org.freedesktop.login1.Manager", "GetSession");
  // "auto" is logind's name for the caller's own session.
  get_session << QString::fromStdString(session_id_.empty() ? "auto" : session_id_);
  const QDBusMessage reply = Bus().call(get_session, QDBus::Block, kAnswerTimeoutMs);
  if (reply.type() == QDBusMessage::ReplyMessage) return Availability::kAvailable;
  const QString error = reply.errorName();
  // No answer in time says nothing about the session.
  if (error == "org.freedesktop.DBus.Error.NoReply" ||
      error == "org.freedesktop.DBus.Error.Timeout") {
    return Availability::kAvailable;
  }
  return Availability::kUnavailable;
}

Availability QtLogindCapabilities::Of(ActionKind kind) {
  if (kind == ActionKind::kRunCommand) {
    return CommandAvailability(command_ ? command_() : UserCommand{}, lookup_);
  }
  if (kind == ActionKind::kLock) return SessionLockable();
  const char* question = QuestionFor(kind);
  if (question == nullptr) return Availability::kAvailable;
  if (!Bus().isConnected()) return Availability::kAvailable;
  const QDBusMessage reply =
      Bus().call(QDBusMessage::createMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                                "org.freedesktop.login1.Manager", question),
                 QDBus::Block, kAnswerTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage) return Availability::kAvailable;
  const QString answer = reply.arguments().value(0).toString();
  if (answer == "challenge") return Availability::kAfterPassword;
  if (answer == "na" || answer == "no") return Availability::kUnavailable;
  return Availability::kAvailable;
}

}  // namespace kestrune
