#pragma once

#include <QDBusConnection>
#include <functional>
#include <optional>

#include "core/power/power_capabilities.h"

namespace kestrune {

// logind's own answers to CanPowerOff, CanReboot, CanSuspend and
// CanHibernate, asked each time: the answer changes with the power source, the
// swap space and the policy. The system bus is connected at the first
// question, as start-up need not wait for it.
class QtLogindCapabilities : public PowerCapabilities {
 public:
  using BusSource = std::function<QDBusConnection()>;
  explicit QtLogindCapabilities(BusSource system_bus) : bus_source_(std::move(system_bus)) {}
  // An action logind cannot be asked about, or a question it does not answer,
  // counts as available: the request itself then says what happens.
  Availability Of(ActionKind kind) override;

 private:
  BusSource bus_source_;
  std::optional<QDBusConnection> bus_;
};

}  // namespace kestrune
