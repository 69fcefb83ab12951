#pragma once

#include <QDBusConnection>
#include <QVariantList>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/power/command_request.h"
#include "core/power/power_requests.h"
#include "linux/power/dbus_requests.h"
#include "linux/power/display_power.h"

namespace kestrune {

// A desktop session manager that can end its session without asking.
struct SessionManagerLogout {
  const char* service;
  const char* path;
  const char* interface;
  const char* method;
  QVariantList arguments;
};

// What became of a request, once logind or the session manager answered:
// `accepted` names the call, `refused` gives the system's reason (the D-Bus
// error name and text, or the answer that made it impossible).
struct RequestOutcome {
  std::function<void(ActionKind, const std::string& call)> accepted;
  std::function<void(ActionKind, const std::string& reason)> refused;
};

// In the order they are tried.
std::vector<SessionManagerLogout> KnownSessionManagers();

// The power requests of a systemd machine: logind on the system bus for the
// machine's power states and locking the session, the desktop's session
// manager for logging off, and the user's own command started directly.
// Every request that logind may refuse because of policy is made interactive,
// so the authentication agent can ask the user.
class LogindPowerRequests : public PowerRequests {
 public:
  // Set by newer logind: ignore the inhibitor locks of other programs.
  static constexpr quint64 kSkipInhibitors = 0x10;

  // `session_id` is the caller's login session ($XDG_SESSION_ID); empty asks
  // logind for the caller's own session. Without `command` the run-a-command
  // action is refused.
  LogindPowerRequests(QDBusConnection system_bus, QDBusConnection session_bus,
                      DisplayPower& display, std::ostream& log, std::string session_id,
                      RequestOutcome outcome = {}, CommandRequest* command = nullptr);

  // Every call to logind or a session manager is answered later: the outcome
  // is pending, and a refusal goes to the log. A command is accepted once it
  // has started, and refused for good when it cannot.
  RequestResult Request(ActionKind kind) override;
  void DisplayLowPower() override;

 private:
  using SessionIdHandler = std::function<void(const std::string&)>;

  void PowerOff();
  // Past other programs' inhibitor locks where logind can, else a plain
  // power-off.
  void PowerOffPastInhibitors();
  // Through the desktop's session manager, else logind ends the session.
  void LogOff();
  // Without `on_error`, a refusal is the request's outcome.
  void CallManager(const char* method, const QVariantList& arguments,
                   DbusRequests::ErrorHandler on_error = {});
  void Accepted(const std::string& call);
  void Refused(const std::string& reason);
  void Refused(const std::string& call, const QDBusError& error);
  // Asks logind's Can* question first; only "yes" and "challenge" proceed.
  void SleepIfPossible(const std::string& question, const std::string& method);
  void TerminateOwnSession();
  void LockOwnSession();
  RequestResult RunCommand();
  // `found` gets the caller's login session id, or an empty one when it cannot
  // be learnt; at once when the id was given, otherwise once logind answered.
  void OwnSessionId(SessionIdHandler found);

  DbusRequests logind_;
  DbusRequests session_;
  DisplayPower& display_;
  std::string session_id_;
  RequestOutcome outcome_;
  CommandRequest* command_;
  // The kind of the latest request, which the outcomes are told with.
  ActionKind requested_ = ActionKind::kShutDown;
};

}  // namespace kestrune
