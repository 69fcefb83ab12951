/*
 * Makes D-Bus method calls asynchronously and hands each outcome to the caller's handlers. Send
 * and Ask differ in how long they wait and in the order of their handler arguments; both pass
 * through Watch, which attaches a watcher to the pending call. Both return before the answer, so
 * whatever depends on it belongs in a handler, run later from the event loop.
 */
#include "linux/power/dbus_requests.h"

#include <QDBusPendingCallWatcher>

namespace kestrune {
namespace {

// Long enough for a password prompt of the authentication agent.
constexpr int kRequestTimeoutMs = 10 * 60 * 1000;
constexpr int kQuestionTimeoutMs = 5 * 1000;

}  // namespace

DbusRequests::DbusRequests(QDBusConnection bus, std::ostream& log)
    : bus_(std::move(bus)), log_(log) {}

void DbusRequests::Send(const QDBusMessage& call, const std::string& what, ErrorHandler on_error,
                        ReplyHandler on_reply) {
  Watch(bus_.asyncCall(call, kRequestTimeoutMs), what, std::move(on_reply), std::move(on_error));
}

void DbusRequests::Ask(const QDBusMessage& call, const std::string& what, ReplyHandler on_reply,
                       ErrorHandler on_error) {
  Watch(bus_.asyncCall(call, kQuestionTimeoutMs), what, std::move(on_reply), std::move(on_error));
}

void DbusRequests::Watch(const QDBusPendingCall& pending, std::string what, ReplyHandler on_reply,
                         ErrorHandler on_error) {
  // The bus delivers the timeout as an error reply and discards whatever comes
  // after it, so each watcher finishes exactly once.
  auto* watcher = new QDBusPendingCallWatcher(pending, &context_);
  // The name and the handlers move into the lambda because the caller's arguments are gone by the
  // time the reply comes.
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &context_,
                   [this, what = std::move(what), on_reply = std::move(on_reply),
                    on_error = std::move(on_error)](QDBusPendingCallWatcher* finished) {
                     // Deferred, since the watcher is still emitting the signal that runs this
                     // lambda.
                     finished->deleteLater();
                     if (finished->isError()) {
                       LogError(what, finished->error());
                       if (on_error) on_error(finished->error());
                       return;
                     }
                     // Either handler may be left out, and calling an empty std::function throws.
                     if (on_reply) on_reply(finished->reply());
                   });
}

void DbusRequests::LogError(const std::string& what, const QDBusError& error) {
  log_ << "kestrune: " << what << " failed: " << error.name().toStdString() << ": "
       << error.message().trimmed().toStdString() << std::endl;  // one line per failure
}

void DbusRequests::LogNote(const std::string& text) {
  log_ << "kestrune: " << text << std::endl;
}

}  // namespace kestrune
