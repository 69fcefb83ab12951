#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "core/base/date_time.h"
#include "core/commands/command.h"
#include "core/commands/command_target.h"

namespace kestrune {

// The running program's command service on the session bus (names in
// command_bus_names.h), with methods
//   Arm(a{sv} options) -> s   options: "at" s or "in" u (one of them),
//                             "action" s, "warn" b, "repeat" b
//   Postpone(u minutes) -> s
//   Stop() -> s
//   Status(b json) -> s
//   Show() -> b               brings the main window back when it is off
//                             screen (a second start of the program); false
//                             when it was on screen already
// and the signal StateChanged(s status_json). A refusal is the error
// kCommandBusRefused with the program's message, bad input the error
// org.freedesktop.DBus.Error.InvalidArgs. Calls are served on the thread the
// service lives on, the GUI thread, between the program's other events.
// Built without a target, the service holds the name and answers every
// command with kCommandBusBusy until it is given one.
class CommandBusService : public QDBusVirtualObject {
 public:
  // `show_window` brings the main window back; false when it is on screen.
  CommandBusService(QDBusConnection bus, CommandTarget& target, const Clock& clock,
                    std::function<bool()> show_window = {});
  CommandBusService(QDBusConnection bus, const Clock& clock,
                    std::function<bool()> show_window = {});
  ~CommandBusService() override;
  CommandBusService(const CommandBusService&) = delete;
  CommandBusService& operator=(const CommandBusService&) = delete;

  // Exports the object and claims the name. False when there is no bus or
  // the name has an owner already; the program then runs without commands.
  bool Register();
  // Serves the commands on `target` from now on.
  void Serve(CommandTarget& target) { target_ = &target; }

  // Tells listeners the schedule changed, with the status as --status --json
  // prints it. For the program to call after every change of the schedule.
  void NotifyStateChanged();

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

 private:
  QDBusConnection bus_;
  CommandTarget* target_;
  const Clock& clock_;
  std::function<bool()> show_window_;
  bool registered_ = false;
};

// The arm options of a bus call: the command or what is wrong with them.
std::variant<ArmCommand, std::string> ArmFromBusOptions(const QVariantMap& options);

}  // namespace kestrune
