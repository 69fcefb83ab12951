#include "linux/services/session_bus_idle_time.h"

#include <QDBusMessage>

namespace kestrune {
namespace {

// Asked once a second at most, on the GUI thread: a service that hangs must
// not hold the window for long.
constexpr int kAnswerWithinMs = 250;

}  // namespace

std::optional<std::chrono::milliseconds> SessionBusIdleTime::IdleFor() {
  if (!bus_.isConnected()) return std::nullopt;
  const QDBusMessage call = QDBusMessage::createMethodCall(
      QString::fromLatin1(method_.service), QString::fromLatin1(method_.path),
      QString::fromLatin1(method_.interface), QString::fromLatin1(method_.name));
  const QDBusMessage reply = bus_.call(call, QDBus::Block, kAnswerWithinMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) {
    return std::nullopt;
  }
  bool number = false;
  const qulonglong milliseconds = reply.arguments().front().toULongLong(&number);
  if (!number) return std::nullopt;
  return std::chrono::milliseconds(static_cast<std::chrono::milliseconds::rep>(milliseconds));
}

}  // namespace kestrune
