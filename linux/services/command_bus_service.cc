/*
 * Answers commands that arrive as method calls on the session bus. Register puts the object and
 * then the service name on the bus; from then on handleMessage turns each call into a Request or
 * an error text, passes a valid request to Serve and sends the outcome back as a reply or a named
 * error. A service built without a target answers valid requests with "busy", though Show still
 * works. NotifyStateChanged sends the status out unasked, once there is a registration and a
 * target.
 */
#include "linux/services/command_bus_service.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>

#include "core/commands/condition_options.h"
#include "core/commands/help_text.h"
#include "core/commands/serve.h"
#include "core/commands/status_text.h"
#include "core/commands/values.h"
#include "linux/services/command_bus_names.h"

namespace kestrune {
namespace {

// The client recognises this name through QDBusError::InvalidArgs and turns it into a bad-input
// reply.
constexpr const char* kInvalidArgs = "org.freedesktop.DBus.Error.InvalidArgs";

// Only describes the interface to callers that ask; the calls themselves are matched by hand in
// handleMessage, so a changed method or signature has to be changed in both places.
const char* const kIntrospection = R"(  <interface name="org.example.kestrune.Kestrune1">
    <method name="Arm">
      <arg name="options" type="a{sv}" direction="in"/>
      <arg name="message" type="s" direction="out"/>
    </method>
    <method name="Postpone">
      <arg name="minutes" type="u" direction="in"/>
      <arg name="message" type="s" direction="out"/>
    </method>
    <method name="Stop">
      <arg name="message" type="s" direction="out"/>
    </method>
    <method name="Status">
      <arg name="json" type="b" direction="in"/>
      <arg name="status" type="s" direction="out"/>
    </method>
    <method name="Show">
      <arg name="brought_back" type="b" direction="out"/>
    </method>
    <signal name="StateChanged">
      <arg name="status_json" type="s"/>
    </signal>
  </interface>
)";

// Any D-Bus integer type, as busctl ("u 30") and gdbus ("30", an int32) send it.
std::optional<long long> IntegerOf(const QVariant& value) {
  switch (value.metaType().id()) {
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
      return value.toLongLong();
    // An unsigned value above the signed range would turn negative in toLongLong. Anything over
    // 1000000 is therefore cut to 1000001: the largest 64-bit value still reads as a large
    // positive number.
    case QMetaType::ULongLong:
      return value.toULongLong() > 1000000 ? 1000001 : value.toLongLong();
    default:
      return std::nullopt;
  }
}

// The range is checked before narrowing to int; otherwise 4294967326 (2^32 + 30) could pass as 30
// minutes.
std::optional<int> MinutesOf(const QVariant& value) {
  const auto number = IntegerOf(value);
  if (!number || *number < kMinMinutes || *number > kMaxMinutes) return std::nullopt;
  return static_cast<int>(*number);
}

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

// Goes through the map twice: whether "at" or "in" is required depends on whether any condition is
// present, so the conditions are collected first and the other options read after. Returns the
// command, or the text of the first error met.
std::variant<ArmCommand, std::string> ArmFromBusOptions(const QVariantMap& options) {
  ArmCommand arm;
  const bool at = options.contains("at");
  const bool in = options.contains("in");
  ConditionOptions conditions;
  for (auto it = options.begin(); it != options.end(); ++it) {
    const std::string name = it.key().toStdString();
    if (!IsConditionOption(name)) continue;
    const QVariant& value = it.value();
    std::string text;
    if (name == kWhenExitsOption && value.metaType().id() == QMetaType::QString) {
      text = value.toString().toStdString();
    } else if (!ConditionOptionTakesValue(name)) {
      // A flag given as false is an error, not the same as leaving it out. For an accepted flag,
      // text stays empty.
      if (value.metaType().id() != QMetaType::Bool || !value.toBool())
        return "\"" + name + "\": the boolean true";
    } else if (const auto number = IntegerOf(value)) {
      // Back to text, since Take reads its values as strings: the unsigned 5 sent by the client
      // becomes "5" again.
      text = std::to_string(*number);
    } else {
      return "\"" + name + "\": " + (name == kWhenExitsOption ? "a string, " : "an integer, ") +
             AcceptedConditionValue(name);
    }
    // Take returns true when it does not accept the value.
    if (conditions.Take(name, text)) return "\"" + name + "\": " + AcceptedConditionValue(name);
  }
  if (conditions.Any()) {
    if (at || in) return std::string("the options \"at\" and \"in\" take no conditions");
    auto finished = conditions.Finish(/*dashes=*/false);
    if (const auto* error = std::get_if<std::string>(&finished)) return *error;
    arm.when = ConditionRequest{std::get<Conditions>(std::move(finished))};
  } else if (at == in) {
    // The two are equal when both are given or neither is, and both cases are errors once no
    // condition stands in for the time.
    return std::string("give one of the options \"at\" and \"in\"");
  }
  for (auto it = options.begin(); it != options.end(); ++it) {
    const QString& name = it.key();
    const QVariant& value = it.value();
    const bool is_text = value.metaType().id() == QMetaType::QString;
    const bool is_bool = value.metaType().id() == QMetaType::Bool;
    // Already taken in the first pass; without this skip they would end in the unknown-option
    // error below.
    if (IsConditionOption(name.toStdString())) {
      continue;
    } else if (name == "at") {
      // A value of another type becomes an empty optional, so it gets the same error as text that
      // does not parse. "action" and "days" work the same way.
      const auto moment = is_text ? ParseMoment(value.toString().toStdString()) : std::nullopt;
      if (!moment) return std::string("\"at\": a string, ") + kAcceptedMoment;
      arm.when = *moment;
    } else if (name == "in") {
      const auto minutes = MinutesOf(value);
      if (!minutes) return std::string("\"in\": an integer, ") + kAcceptedMinutes;
      arm.when = CountdownRequest{*minutes};
    } else if (name == "action") {
      arm.action = is_text ? ActionFromName(value.toString().toStdString()) : std::nullopt;
      if (!arm.action) return std::string("\"action\": one of ") + AcceptedActions();
    } else if (name == "days") {
      arm.days = is_text ? ParseWeekdays(value.toString().toStdString()) : std::nullopt;
      if (!arm.days) return std::string("\"days\": a string, ") + kAcceptedDays;
    } else if (name == "warn" || name == "repeat") {
      if (!is_bool) return "\"" + name.toStdString() + "\": a boolean";
      (name == "warn" ? arm.warn : arm.repeat) = value.toBool();
    } else {
      // The list is written out by hand and needs each new option added.
      return "unknown option \"" + name.toStdString() +
             "\"; accepted: at, in, action, warn, repeat, days, when-exits, when-idle, "
             "when-quiet, cpu, net, disk, when-playback-ends";
    }
  }
  return arm;
}

// Keeps a pointer to the target, which must outlive this service.
CommandBusService::CommandBusService(QDBusConnection bus, CommandTarget& target, const Clock& clock,
                                     std::function<bool()> show_window)
    : bus_(std::move(bus)), target_(&target), clock_(clock), show_window_(std::move(show_window)) {}

// The form for a program that cannot serve yet: it holds the name on the bus while target_ stays
// null.
CommandBusService::CommandBusService(QDBusConnection bus, const Clock& clock,
                                     std::function<bool()> show_window)
    : bus_(std::move(bus)), target_(nullptr), clock_(clock), show_window_(std::move(show_window)) {}

// Gives back only what Register obtained. The name goes first, so that callers do not find a name
// with no object behind it.
CommandBusService::~CommandBusService() {
  if (!registered_) return;
  bus_.unregisterService(kCommandBusService);
  bus_.unregisterObject(kCommandBusPath);
}

// May be called again once it has succeeded. The object is put up before the name is claimed, so
// whoever sees the name finds something that answers.
bool CommandBusService::Register() {
  if (registered_) return true;
  if (!bus_.isConnected() ||
      !bus_.registerVirtualObject(kCommandBusPath, this, QDBusConnection::SingleNode)) {
    return false;
  }
  if (!bus_.registerService(kCommandBusService)) {
    // The name was not obtained, perhaps because it has another owner. Taking the object down
    // leaves nothing behind, and since registered_ stays false the destructor has nothing to undo.
    bus_.unregisterObject(kCommandBusPath);
    return false;
  }
  registered_ = true;
  return true;
}

// Does nothing before registration or without a target, so callers need not check either.
void CommandBusService::NotifyStateChanged() {
  if (!registered_ || target_ == nullptr) return;
  QDBusMessage signal =
      QDBusMessage::createSignal(kCommandBusPath, kCommandBusInterface, "StateChanged");
  signal << Text(StatusJson(target_->Status()));
  bus_.send(signal);
}

QString CommandBusService::introspect(const QString&) const {
  return kIntrospection;
}

// True means the call has been answered here; false leaves it to Qt.
bool CommandBusService::handleMessage(const QDBusMessage& message,
                                      const QDBusConnection& connection) {
  if (message.type() != QDBusMessage::MethodCallMessage) return false;
  // D-Bus lets a caller leave the interface out, so an empty one is accepted and the method name
  // alone decides.
  if (!message.interface().isEmpty() && message.interface() != kCommandBusInterface) return false;

  const QString method = message.member();
  const QString signature = message.signature();
  const QList<QVariant> arguments = message.arguments();
  std::optional<Request> request;
  std::string bad;
  if (method == "Arm" && signature == "a{sv}") {
    // The signature check guarantees that argument 0 exists. A map arrives as a QDBusArgument,
    // which qdbus_cast unpacks.
    const auto arm = ArmFromBusOptions(qdbus_cast<QVariantMap>(arguments.at(0)));
    if (const auto* command = std::get_if<ArmCommand>(&arm)) {
      request = *command;
    } else {
      bad = "Arm: " + std::get<std::string>(arm);
    }
  } else if (method == "Postpone" && arguments.size() == 1 && IntegerOf(arguments.at(0))) {
    // Matched by value and not by signature, so an int32 is taken as well as the unsigned type in
    // the introspection. A number out of range gets the accepted range as its error; a non-integer
    // goes to the wrong-type branch.
    if (const auto minutes = MinutesOf(arguments.at(0))) {
      request = PostponeCommand{*minutes};
    } else {
      bad = std::string("Postpone: ") + kAcceptedMinutes;
    }
  } else if (method == "Stop" && signature.isEmpty()) {
    request = StopCommand{};
  } else if (method == "Status" && signature == "b") {
    request = StatusCommand{arguments.at(0).toBool()};
  } else if (method == "Show" && signature.isEmpty()) {
    // Answered at once, without Serve or a target, and so also while other commands get "busy".
    // With no callback set the answer is false.
    connection.send(message.createReply(show_window_ && show_window_()));
    return true;
  } else if (method == "Arm" || method == "Postpone" || method == "Stop" || method == "Status" ||
             method == "Show") {
    // The method exists but no branch above matched its arguments: Stop called with a string
    // gives: Stop: arguments of the wrong type "s".
    bad =
        method.toStdString() + ": arguments of the wrong type \"" + signature.toStdString() + "\"";
  } else if (message.interface() == kCommandBusInterface) {
    connection.send(message.createErrorReply(
        QDBusError::UnknownMethod, "no method \"" + method + "\" in " + kCommandBusInterface));
    return true;
  } else {
    return false;  // Introspect and the other standard methods: Qt answers them
  }

  QDBusMessage reply;
  // Bad arguments are reported before the target is looked at, so a malformed call gets its own
  // error even while the program is busy.
  if (!request) {
    reply = message.createErrorReply(kInvalidArgs, Text(bad));
  } else if (target_ == nullptr) {
    reply = message.createErrorReply(kCommandBusBusy, kBusyText);
  } else {
    // The exit code itself does not travel: success becomes a plain reply, bad input and all other
    // codes become two different error names, from which the client builds its reply again.
    const CommandReply result = kestrune::Serve(*request, *target_, clock_);
    if (result.exit_code == kExitOk) {
      reply = message.createReply(Text(result.text));
    } else if (result.exit_code == kExitBadInput) {
      reply = message.createErrorReply(kInvalidArgs, Text(result.text));
    } else {
      reply = message.createErrorReply(kCommandBusRefused, Text(result.text));
    }
  }
  connection.send(reply);
  return true;
}

}  // namespace kestrune
