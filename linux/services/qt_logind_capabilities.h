#pragma once

#include <QDBusConnection>
#include <functional>
#include <optional>
#include <string>

#include "core/power/power_capabilities.h"
#include "core/power/user_command.h"

namespace kestrune {

// logind's own answers to CanPowerOff, CanReboot, CanSuspend and
// CanHibernate, asked each time: the answer changes with the power source, the
// swap space and the policy. The system bus is connected at the first
// question, as start-up need not wait for it. Locking needs a login session
// logind knows; running a command needs a command that can run.
class QtLogindCapabilities : public PowerCapabilities {
 public:
  using BusSource = std::function<QDBusConnection()>;
  // `session_id` as for LogindPowerRequests: empty asks for the caller's own.
  explicit QtLogindCapabilities(BusSource system_bus, std::string session_id = "",
                                UserCommandSource command = {}, ProgramLookup lookup = {})
      : bus_source_(std::move(system_bus)),
        session_id_(std::move(session_id)),
        command_(std::move(command)),
        lookup_(std::move(lookup)) {}
  // An action logind cannot be asked about, or a question it does not answer,
  // counts as available: the request itself then says what happens. Without
  // logind, or with no session of its for this program, nothing can lock.
  Availability Of(ActionKind kind) override;

 private:
  QDBusConnection& Bus();
  Availability SessionLockable();

  BusSource bus_source_;
  std::optional<QDBusConnection> bus_;
  std::string session_id_;
  UserCommandSource command_;
  ProgramLookup lookup_;
};

}  // namespace kestrune
