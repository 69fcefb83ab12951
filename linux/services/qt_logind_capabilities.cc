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
    case ActionKind::kLogOff:
    case ActionKind::kLock:
    case ActionKind::kRunCommand:
      return nullptr;
  }
  return nullptr;
}

}  // namespace

Availability QtLogindCapabilities::Of(ActionKind kind) {
  const char* question = QuestionFor(kind);
  if (question == nullptr) return Availability::kAvailable;
  if (!bus_) bus_ = bus_source_();
  if (!bus_->isConnected()) return Availability::kAvailable;
  const QDBusMessage reply =
      bus_->call(QDBusMessage::createMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                                "org.freedesktop.login1.Manager", question),
                 QDBus::Block, kAnswerTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage) return Availability::kAvailable;
  const QString answer = reply.arguments().value(0).toString();
  if (answer == "challenge") return Availability::kAfterPassword;
  if (answer == "na" || answer == "no") return Availability::kUnavailable;
  return Availability::kAvailable;
}

}  // namespace kestrune
