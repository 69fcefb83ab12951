/*
 * Finds out which programs hold up a shutdown or a sleep, by fetching logind's inhibitor locks and
 * filtering them by scope. Query sends the call; once the reply is in, ReadLocks decodes it,
 * BlockersOf picks the matching locks and the caller's handler gets the result. For a scope
 * without a lock the handler runs before Query returns, so callers must cope with both timings.
 */
#include "linux/power/logind_inhibitors.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <utility>

namespace kestrune {
namespace {

constexpr const char* kLogindService = "org.freedesktop.login1";
constexpr const char* kLogindPath = "/org/freedesktop/login1";
constexpr const char* kManagerInterface = "org.freedesktop.login1.Manager";
// The warning window asks once a second; an answer slower than that is of no use.
constexpr int kAnswerTimeoutMs = 1000;

// Null marks a scope that no lock can hold up; BlockersOf and Query both test for it before going
// on.
const char* LockName(BlockerScope scope) {
  switch (scope) {
    case BlockerScope::kShutdown:
      return "shutdown";
    case BlockerScope::kSleep:
      return "sleep";
    case BlockerScope::kLogOff:
    case BlockerScope::kNone:
      return nullptr;
  }
  return nullptr;
}

// a(ssssuu): what, who, why, mode, uid, pid.
std::vector<InhibitorLock> ReadLocks(const QDBusMessage& reply) {
  std::vector<InhibitorLock> locks;
  if (reply.arguments().isEmpty()) return locks;
  // The const matters: on a non-const QDBusArgument, beginStructure and endStructure are the
  // overloads that write, not those that read.
  const QDBusArgument list = reply.arguments().first().value<QDBusArgument>();
  // The reads below must follow the sent types exactly, so a list of another shape is treated as
  // empty instead of being decoded.
  if (list.currentSignature() != "a(ssssuu)") return locks;
  list.beginArray();
  while (!list.atEnd()) {
    InhibitorLock lock;
    uint uid = 0;
    uint pid = 0;
    list.beginStructure();
    list >> lock.what >> lock.who >> lock.why >> lock.mode >> uid >> pid;
    list.endStructure();
    locks.push_back(std::move(lock));
  }
  list.endArray();
  return locks;
}

}  // namespace

std::vector<Blocker> BlockersOf(const std::vector<InhibitorLock>& locks, BlockerScope scope) {
  std::vector<Blocker> blockers;
  const char* name = LockName(scope);
  if (!name) return blockers;
  for (const InhibitorLock& lock : locks) {
    // Compares whole names: "shutdown:sleep" splits into "shutdown" and "sleep" and matches either
    // scope, while a longer name that merely contains "sleep" does not.
    if (!lock.what.split(':').contains(name)) continue;
    if (lock.mode != "block" && lock.mode != "delay") continue;
    blockers.push_back({lock.who.toStdString(), lock.why.toStdString()});
  }
  return blockers;
}

LogindInhibitors::LogindInhibitors(QDBusConnection system_bus) : bus_(std::move(system_bus)) {}

void LogindInhibitors::Query(BlockerScope scope, Answer answer) {
  if (!LockName(scope)) {
    answer({});
    return;
  }
  const QDBusMessage call = QDBusMessage::createMethodCall(kLogindService, kLogindPath,
                                                           kManagerInterface, "ListInhibitors");
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, kAnswerTimeoutMs), &context_);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &context_,
                   [scope, answer = std::move(answer)](QDBusPendingCallWatcher* pending) {
                     // Deferred, because the watcher is the sender of this very signal and is
                     // still read below. Without it, finished watchers would pile up in context_.
                     pending->deleteLater();
                     const QDBusMessage reply = pending->reply();
                     if (reply.type() != QDBusMessage::ReplyMessage) {
                       answer({});
                       return;
                     }
                     answer(BlockersOf(ReadLocks(reply), scope));
                   });
}

}  // namespace kestrune
