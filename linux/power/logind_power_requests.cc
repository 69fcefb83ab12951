#include "linux/power/logind_power_requests.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace kestrune {
namespace {

constexpr const char* kLogindService = "org.freedesktop.login1";
constexpr const char* kLogindPath = "/org/freedesktop/login1";
constexpr const char* kManagerInterface = "org.freedesktop.login1.Manager";
constexpr const char* kSessionInterface = "org.freedesktop.login1.Session";

// The boolean argument of logind's PowerOff, Reboot, Suspend and Hibernate: true lets it ask for
// authentication where it would otherwise refuse.
constexpr bool kInteractive = true;

// Errors that say nothing about whether logind accepted the request; every
// other refusal of the flagged call means the flag or the method is unknown or
// not allowed, and a plain power-off is the closest request left.
bool LeavesOutcomeOpen(const QDBusError& error) {
  // After one of these errors the power-off may already be under way, so no second request
  // follows. NoReply gives true and ends the matter; UnknownMethod gives false and leads to
  // Shutdown().
  return error.type() == QDBusError::NoReply || error.type() == QDBusError::Timeout ||
         error.type() == QDBusError::TimedOut || error.type() == QDBusError::Disconnected;
}

}  // namespace

// Arguments must carry the exact D-Bus type, since QVariant's type decides the call's signature:
// quint32{1} is sent as "u", a plain 1 would be sent as "i". The interface need not equal the
// service name, as the Xfce entry shows.
std::vector<SessionManagerLogout> KnownSessionManagers() {
  // GNOME-style managers: mode 1 ends the session without a confirmation dialog.
  return {
      {"org.gnome.SessionManager",
       "/org/gnome/SessionManager",
       "org.gnome.SessionManager",
       "Logout",
       {QVariant::fromValue(quint32{1})}},
      {"org.mate.SessionManager",
       "/org/mate/SessionManager",
       "org.mate.SessionManager",
       "Logout",
       {QVariant::fromValue(quint32{1})}},
      {"org.cinnamon.SessionManager",
       "/org/cinnamon/SessionManager",
       "org.cinnamon.SessionManager",
       "Logout",
       {QVariant::fromValue(quint32{1})}},
      {"org.kde.Shutdown", "/Shutdown", "org.kde.Shutdown", "logout", {}},
      // No dialog, but let applications save their state.
      {"org.xfce.SessionManager",
       "/org/xfce/SessionManager",
       "org.xfce.Session.Manager",
       "Logout",
       {QVariant(false), QVariant(true)}},
      {"org.lxqt.session", "/LXQtSession", "org.lxqt.session", "logout", {}},
  };
}

LogindPowerRequests::LogindPowerRequests(QDBusConnection system_bus, QDBusConnection session_bus,
                                         DisplayPower& display, std::ostream& log,
                                         std::string session_id, RequestOutcome outcome,
                                         CommandRequest* command)
    : logind_(std::move(system_bus), log),
      session_(std::move(session_bus), log),
      display_(display),
      session_id_(std::move(session_id)),
      outcome_(std::move(outcome)),
      command_(command) {}

void LogindPowerRequests::Accepted(const std::string& call) {
  if (outcome_.accepted) outcome_.accepted(requested_, call);
}

void LogindPowerRequests::Refused(const std::string& reason) {
  if (outcome_.refused) outcome_.refused(requested_, reason);
}

void LogindPowerRequests::Refused(const std::string& call, const QDBusError& error) {
  Refused(call + ": " + error.name().toStdString() + ": " +
          error.message().trimmed().toStdString());
}

void LogindPowerRequests::CallManager(const char* method, const QVariantList& arguments,
                                      DbusRequests::ErrorHandler on_error) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(kLogindService, kLogindPath, kManagerInterface, method);
  call.setArguments(arguments);
  call.setInteractiveAuthorizationAllowed(true);
  const std::string what = std::string("logind ") + method;
  if (!on_error) on_error = [this, what](const QDBusError& error) { Refused(what, error); };
  logind_.Send(call, what, std::move(on_error),
               [this, what](const QDBusMessage&) { Accepted(what); });
}

RequestResult LogindPowerRequests::Request(ActionKind kind) {
  requested_ = kind;
  // No default: a kind without its call draws -Wswitch.
  switch (kind) {
    case ActionKind::kShutDown:
      PowerOff();
      return RequestResult::kPending;
    case ActionKind::kLogOff:
      LogOff();
      return RequestResult::kPending;
    case ActionKind::kRestart:
      CallManager("Reboot", {kInteractive});
      return RequestResult::kPending;
    case ActionKind::kForcedShutDown:
      PowerOffPastInhibitors();
      return RequestResult::kPending;
    case ActionKind::kSuspend:
      SleepIfPossible("CanSuspend", "Suspend");
      return RequestResult::kPending;
    case ActionKind::kHibernate:
      SleepIfPossible("CanHibernate", "Hibernate");
      return RequestResult::kPending;
    case ActionKind::kLock:
      LockOwnSession();
      return RequestResult::kPending;
    case ActionKind::kRunCommand:
      return RunCommand();
  }
  return RequestResult::kRefused;
}

void LogindPowerRequests::PowerOff() {
  CallManager("PowerOff", {kInteractive});
}

void LogindPowerRequests::PowerOffPastInhibitors() {
  CallManager("PowerOffWithFlags", {QVariant::fromValue(kSkipInhibitors)},
              [this](const QDBusError& error) {
                if (!LeavesOutcomeOpen(error)) {
                  PowerOff();
                } else {
                  Refused("logind PowerOffWithFlags", error);
                }
              });
}

void LogindPowerRequests::SleepIfPossible(const std::string& question, const std::string& method) {
  logind_.Ask(
      QDBusMessage::createMethodCall(kLogindService, kLogindPath, kManagerInterface,
                                     QString::fromStdString(question)),
      "logind " + question,
      [this, question, method](const QDBusMessage& reply) {
        const QString answer = reply.arguments().value(0).toString();
        if (answer != "yes" && answer != "challenge") {
          const std::string why = method + " not possible: logind " + question + " answered \"" +
                                  answer.toStdString() + "\"";
          logind_.LogNote(why);
          Refused(why);
          return;
        }
        CallManager(method.c_str(), {kInteractive});
      },
      [this, question](const QDBusError& error) { Refused("logind " + question, error); });
}

void LogindPowerRequests::LogOff() {
  QDBusConnection& bus = session_.Bus();
  QDBusConnectionInterface* names = bus.isConnected() ? bus.interface() : nullptr;
  for (const SessionManagerLogout& manager : KnownSessionManagers()) {
    if (!names || !names->isServiceRegistered(manager.service)) continue;
    QDBusMessage call = QDBusMessage::createMethodCall(manager.service, manager.path,
                                                       manager.interface, manager.method);
    call.setArguments(manager.arguments);
    const std::string what = std::string(manager.service) + " " + manager.method;
    session_.Send(
        call, what, [this, what](const QDBusError& error) { Refused(what, error); },
        [this, what](const QDBusMessage&) { Accepted(what); });
    return;
  }
  TerminateOwnSession();
}

// Without a given id this takes two round trips: GetSession yields the session's object path, then
// the "Id" property is read from that object. An error in either step ends in unknown, so found
// runs once on each path, unless this object is destroyed first.
void LogindPowerRequests::OwnSessionId(SessionIdHandler found) {
  if (!session_id_.empty()) {
    found(session_id_);
    return;
  }
  // The failure itself is already in the log.
  auto unknown = [found](const QDBusError&) { found(""); };
  // "auto" is logind's name for the caller's own session.
  logind_.Ask(
      QDBusMessage::createMethodCall(kLogindService, kLogindPath, kManagerInterface, "GetSession")
          << QString("auto"),
      "logind GetSession",
      [this, found, unknown](const QDBusMessage& path_reply) {
        const QString path = path_reply.arguments().value(0).value<QDBusObjectPath>().path();
        QDBusMessage get = QDBusMessage::createMethodCall(kLogindService, path,
                                                          "org.freedesktop.DBus.Properties", "Get");
        get << QString(kSessionInterface) << QString("Id");
        logind_.Ask(
            get, "logind session Id",
            [found](const QDBusMessage& id_reply) {
              // Properties.Get wraps its result in a variant, hence the second unwrapping. A
              // missing or mistyped value becomes an empty string, which callers take as an
              // unknown session.
              const QVariant id = id_reply.arguments().value(0).value<QDBusVariant>().variant();
              found(id.toString().toStdString());
            },
            unknown);
      },
      unknown);
}

void LogindPowerRequests::TerminateOwnSession() {
  OwnSessionId([this](const std::string& id) {
    if (id.empty()) {
      logind_.LogNote("log off failed: the login session is unknown");
      Refused("log off failed: the login session is unknown");
      return;
    }
    CallManager("TerminateSession", {QString::fromStdString(id)});
  });
}

void LogindPowerRequests::LockOwnSession() {
  // The manager's LockSession, not the session object's own Lock: the same
  // request, without a second look-up of the session's object path.
  OwnSessionId([this](const std::string& id) {
    if (id.empty()) {
      logind_.LogNote("lock failed: the login session is unknown");
      Refused("lock failed: the login session is unknown");
      return;
    }
    CallManager("LockSession", {QString::fromStdString(id)});
  });
}

RequestResult LogindPowerRequests::RunCommand() {
  const CommandRequest::Outcome outcome =
      command_ ? command_->Run() : CommandRequest::Outcome{false, "no command can be run here"};
  if (!outcome.started) {
    logind_.LogNote("command not started: " + outcome.reason);
    Refused(outcome.reason);
    return RequestResult::kRefusedForGood;
  }
  return RequestResult::kAccepted;
}

void LogindPowerRequests::DisplayLowPower() {
  display_.EnterLowPower();
}

}  // namespace kestrune
