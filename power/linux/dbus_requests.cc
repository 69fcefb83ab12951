/*
 * Sends D-Bus calls in two ways: Send returns at once and handles a failure when the reply
 * arrives, while Ask waits for the answer. Both write failures to the same log, and Send's replies
 * need a running event loop.
 */
#include "power/linux/dbus_requests.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace kestrune {
namespace {

// Long enough for a password prompt of the authentication agent.
constexpr int kRequestTimeoutMs = 10 * 60 * 1000;
// Kept short because Ask blocks the calling thread for up to this long.
constexpr int kQuestionTimeoutMs = 5 * 1000;

}  // namespace

DbusRequests::DbusRequests(QDBusConnection bus, std::ostream& log)
    : bus_(std::move(bus)), log_(log) {}

void DbusRequests::Send(const QDBusMessage& call, const std::string& what, ErrorHandler on_error) {
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, kRequestTimeoutMs), &context_);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &context_,
                   [this, watcher, what, on_error](QDBusPendingCallWatcher*) {
                     // Deferred because this runs inside the watcher's own signal; its error is
                     // still read below.
                     watcher->deleteLater();
                     if (!watcher->isError()) return;
                     LogError(what, watcher->error());
                     if (on_error) on_error(watcher->error());
                   });
}

// An error is logged and also returned, so the caller has to check the reply's type.
QDBusMessage DbusRequests::Ask(const QDBusMessage& call, const std::string& what) {
  QDBusMessage reply = bus_.call(call, QDBus::Block, kQuestionTimeoutMs);
  if (reply.type() == QDBusMessage::ErrorMessage) LogError(what, QDBusError(reply));
  return reply;
}

void DbusRequests::LogError(const std::string& what, const QDBusError& error) {
  log_ << "kestrune: " << what << " failed: " << error.name().toStdString() << ": "
       << error.message().trimmed().toStdString() << std::endl;  // one line per failure
}

void DbusRequests::LogNote(const std::string& text) {
  log_ << "kestrune: " << text << std::endl;
}

}  // namespace kestrune
