/*
 * Keeps the session from going idle by holding a logind lock and two desktop inhibits, GNOME's and
 * the freedesktop power management one. Hold requests them asynchronously and Release gives back
 * what has been granted. Replies can arrive after a later Hold or Release, so generation_ counts
 * both calls and each reply handler compares it with the value at its own request.
 */
#include "linux/power/idle_inhibitors.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <functional>
#include <utility>

namespace kestrune {
namespace {

constexpr const char* kWho = "Kestrune";
// GNOME's flag for "the session must not be taken as idle".
constexpr quint32 kGnomeInhibitIdle = 8;

// Runs answered only for a successful reply; an error is dropped without a word, so a service that
// is absent simply leaves its inhibit unheld.
void WhenAnswered(QObject* context, const QDBusPendingCall& pending,
                  std::function<void(const QDBusMessage&)> answered) {
  auto* watcher = new QDBusPendingCallWatcher(pending, context);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                   [answered = std::move(answered)](QDBusPendingCallWatcher* finished) {
                     finished->deleteLater();
                     if (finished->isError()) return;
                     answered(finished->reply());
                   });
}

QDBusMessage Call(const char* service, const char* path, const char* interface, const char* method,
                  const QVariantList& arguments) {
  QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
  call.setArguments(arguments);
  // A desktop that does not run the service is not started for it.
  call.setAutoStartService(false);
  return call;
}

}  // namespace

IdleInhibitors::IdleInhibitors(QDBusConnection system_bus, QDBusConnection session_bus)
    : system_bus_(std::move(system_bus)),
      session_bus_(std::move(session_bus)),
      gnome_{"org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager",
             "Uninhibit"},
      power_management_{"org.freedesktop.PowerManagement",
                        "/org/freedesktop/PowerManagement/Inhibit",
                        "org.freedesktop.PowerManagement.Inhibit", "UnInhibit"} {}

IdleInhibitors::~IdleInhibitors() {
  Release();
}

void IdleInhibitors::Hold(const std::string& reason) {
  const QString why = QString::fromStdString(reason);
  ++generation_;
  TakeLogindLock(why);
  // The 0 stands for no parent window; the explicit quint32 gives it the unsigned D-Bus type that
  // GNOME's method takes.
  TakeDesktopInhibit(gnome_, {QString(kWho), quint32{0}, why, kGnomeInhibitIdle}, "Inhibit");
  TakeDesktopInhibit(power_management_, {QString(kWho), why}, "Inhibit");
}

void IdleInhibitors::Release() {
  // Outdates requests still under way, whose grants would otherwise be kept after the release.
  ++generation_;
  // Closing the descriptor is what ends a logind lock.
  lock_ = QDBusUnixFileDescriptor();
  ReleaseDesktopInhibit(gnome_);
  ReleaseDesktopInhibit(power_management_);
}

void IdleInhibitors::TakeLogindLock(const QString& reason) {
  if (!system_bus_.isConnected()) return;
  const QDBusMessage call =
      Call("org.freedesktop.login1", "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
           "Inhibit", {QString("idle"), QString(kWho), reason, QString("block")});
  const std::uint64_t wanted = generation_;
  WhenAnswered(&context_, system_bus_.asyncCall(call), [this, wanted](const QDBusMessage& reply) {
    // An older hold's lock goes only once the new one is in place, so the
    // idle sleep finds no gap while the reason changes.
    if (wanted != generation_) return;  // dropped with the reply
    lock_ = reply.arguments().value(0).value<QDBusUnixFileDescriptor>();
  });
}

void IdleInhibitors::TakeDesktopInhibit(DesktopInhibit& inhibit, const QVariantList& arguments,
                                        const char* method) {
  if (!session_bus_.isConnected()) return;
  const QDBusMessage call =
      Call(inhibit.service, inhibit.path, inhibit.interface, method, arguments);
  const std::uint64_t wanted = generation_;
  // inhibit is captured by reference, so it has to be one of the members, as in Hold; a local
  // would be gone when the reply arrives.
  WhenAnswered(&context_, session_bus_.asyncCall(call),
               [this, &inhibit, wanted](const QDBusMessage& reply) {
                 const quint32 cookie = reply.arguments().value(0).toUInt();
                 if (wanted != generation_) {
                   // Say Hold makes the generation 1 and Release makes it 2 before cookie 7
                   // arrives: 1 differs from 2, so 7 is given back at once. A copy does this
                   // because the member may already carry a newer hold's cookie, which must stay.
                   DesktopInhibit late = inhibit;
                   late.cookie = cookie;
                   late.held = true;
                   ReleaseDesktopInhibit(late);
                   return;
                 }
                 // The earlier cookie goes back only now that the new one is here, so a change of
                 // reason leaves no gap.
                 ReleaseDesktopInhibit(inhibit);
                 inhibit.cookie = cookie;
                 inhibit.held = true;
               });
}

void IdleInhibitors::ReleaseDesktopInhibit(DesktopInhibit& inhibit) {
  if (!inhibit.held) return;
  // Cleared at once, so a repeated release does not send the cookie again.
  inhibit.held = false;
  session_bus_.asyncCall(Call(inhibit.service, inhibit.path, inhibit.interface,
                              inhibit.release_method, {inhibit.cookie}));
}

}  // namespace kestrune
