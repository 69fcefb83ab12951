/*
 * Turns a command request into a method call on the session bus, and the bus's answer back into a
 * CommandReply. Send first asks whether the service name has an owner, lets CallFor build the
 * message from the request's variant, then reads the reply by its type or its error name. An empty
 * optional means that nobody is there to take the command; other failures come back as a reply
 * with text.
 */
#include "linux/services/command_bus_client.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>

#include "core/commands/condition_options.h"
#include "core/commands/values.h"
#include "linux/services/command_bus_names.h"

namespace kestrune {
namespace {

QDBusMessage Call(const char* method) {
  return QDBusMessage::createMethodCall(kCommandBusService, kCommandBusPath, kCommandBusInterface,
                                        method);
}

// Status is what remains once the other alternatives are tested, so a new kind of Request without
// a branch of its own would make std::get throw.
QDBusMessage CallFor(const Request& request) {
  if (const auto* arm = std::get_if<ArmCommand>(&request)) {
    QVariantMap options;
    if (const auto* moment = std::get_if<MomentRequest>(&arm->when)) {
      options["at"] = QString::fromStdString(MomentText(*moment));
    } else if (const auto* countdown = std::get_if<CountdownRequest>(&arm->when)) {
      options["in"] = static_cast<uint>(countdown->minutes);
    } else {
      for (const auto& [name, value] :
           OptionsOfConditions(std::get<ConditionRequest>(arm->when).conditions)) {
        const QString key = QString::fromStdString(name);
        if (name == kWhenExitsOption) {
          options[key] = QString::fromStdString(value);
        } else if (!ConditionOptionTakesValue(name)) {
          options[key] = true;
        } else {
          // Sent as a number, so the text "5" travels as the unsigned 5; std::stoul throws on text
          // that does not start with a number.
          options[key] = static_cast<uint>(std::stoul(value));
        }
      }
    }
    // Only fields that are set enter the map, which lets the service tell a setting left out from
    // one given as false.
    if (arm->action)
      options["action"] = QString::fromStdString(std::string(ActionName(*arm->action)));
    if (arm->warn) options["warn"] = *arm->warn;
    if (arm->repeat) options["repeat"] = *arm->repeat;
    if (arm->days) options["days"] = QString::fromStdString(WeekdaysText(*arm->days));
    QDBusMessage call = Call("Arm");
    call << options;
    return call;
  }
  if (const auto* postpone = std::get_if<PostponeCommand>(&request)) {
    QDBusMessage call = Call("Postpone");
    call << static_cast<uint>(postpone->minutes);
    return call;
  }
  if (std::holds_alternative<StopCommand>(request)) return Call("Stop");
  QDBusMessage call = Call("Status");
  call << std::get<StatusCommand>(request).json;
  return call;
}

}  // namespace

std::optional<CommandReply> CommandBusClient::Send(const Request& request) {
  if (!bus_.isConnected()) return std::nullopt;
  QDBusConnectionInterface* names = bus_.interface();
  // When the query itself fails, value() is false, so that counts as not running too.
  if (!names || !names->isServiceRegistered(kCommandBusService).value()) return std::nullopt;

  // Waits with the event loop running, so that a program served by this very
  // thread (as in the tests) can answer.
  const QDBusMessage reply = bus_.call(CallFor(request), QDBus::BlockWithGui, timeout_ms_);
  if (reply.type() == QDBusMessage::ReplyMessage) {
    const QList<QVariant> arguments = reply.arguments();
    return CommandReply::Ok(arguments.isEmpty() ? std::string()
                                                : arguments.at(0).toString().toStdString());
  }
  const QString name = reply.errorName();
  const std::string message = reply.errorMessage().toStdString();
  if (name == kCommandBusRefused) return CommandReply::Refused(message);
  if (name == kCommandBusBusy) return CommandReply{kExitBusy, message};
  if (name == QDBusError::errorString(QDBusError::InvalidArgs))
    return CommandReply::BadInput(message);
  // The program ended between the question and the call.
  if (name == QDBusError::errorString(QDBusError::ServiceUnknown) ||
      name == "org.freedesktop.DBus.Error.NameHasNoOwner") {
    return std::nullopt;
  }
  // A timeout ends here as well. The name had an owner a moment ago, so the caller gets a refusal
  // with the error's name, not the empty result that means nothing is running.
  return CommandReply::Refused("the running program did not answer: " + name.toStdString() +
                               (message.empty() ? "" : ": " + message));
}

}  // namespace kestrune
