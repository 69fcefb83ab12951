/*
 * Asks a desktop service over D-Bus how long the user has been idle. IdleFor goes by Present,
 * which follows the service's owner from its first use on, then makes a blocking call and takes
 * the single argument of the reply as milliseconds. Without a usable number the result is nullopt,
 * which callers can tell from an idle time of zero.
 */
#include "linux/services/session_bus_idle_time.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>

namespace kestrune {
namespace {

// Asked once a second at most, on the GUI thread: a service that hangs must
// not hold the window for long.
constexpr int kAnswerWithinMs = 250;

}  // namespace

SessionBusIdleTime::SessionBusIdleTime(QDBusConnection session_bus, Method method)
    : bus_(std::move(session_bus)), method_(method) {}

SessionBusIdleTime::~SessionBusIdleTime() = default;

bool SessionBusIdleTime::Present() {
  if (!watcher_) {
    const QString service = QString::fromLatin1(method_.service);
    // Listening before asking: an owner that comes in between is heard.
    watcher_ = std::make_unique<QDBusServiceWatcher>(service, bus_,
                                                     QDBusServiceWatcher::WatchForOwnerChange);
    QObject::connect(watcher_.get(), &QDBusServiceWatcher::serviceOwnerChanged, watcher_.get(),
                     [this](const QString&, const QString&, const QString& new_owner) {
                       // An empty new owner means the service has left the bus.
                       present_ = !new_owner.isEmpty();
                     });
    // An invalid reply holds a default value, so a failed question counts as "not there" until an
    // owner change is heard.
    present_ = bus_.interface() && bus_.interface()->isServiceRegistered(service).value();
  }
  return present_;
}

std::optional<std::chrono::milliseconds> SessionBusIdleTime::IdleFor() {
  if (!bus_.isConnected() || !Present()) return std::nullopt;
  const QDBusMessage call = QDBusMessage::createMethodCall(
      QString::fromLatin1(method_.service), QString::fromLatin1(method_.path),
      QString::fromLatin1(method_.interface), QString::fromLatin1(method_.name));
  const QDBusMessage reply = bus_.call(call, QDBus::Block, kAnswerWithinMs);
  // A timeout or a D-Bus error also comes back as a message, but of the error type.
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) {
    return std::nullopt;
  }
  bool number = false;
  const qulonglong milliseconds = reply.arguments().front().toULongLong(&number);
  if (!number) return std::nullopt;
  return std::chrono::milliseconds(static_cast<std::chrono::milliseconds::rep>(milliseconds));
}

}  // namespace kestrune
