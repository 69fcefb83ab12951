#pragma once

#include <QDBusConnection>
#include <QObject>
#include <functional>

#include "core/power/system_sleep.h"

namespace kestrune {

// logind's PrepareForSleep on the system bus: true as the machine goes to
// sleep, false once it is back. Each word reaches `listener` through
// `deliver`, the program's event dispatch.
class LogindSleepSignal : public QObject {
  Q_OBJECT

 public:
  using Deliver = std::function<void(const std::function<void()>&)>;
  LogindSleepSignal(QDBusConnection system_bus, SleepListener& listener, Deliver deliver);

  // Whether the bus took the subscription (no system bus: no words).
  bool Listening() const { return listening_; }

 private slots:
  void OnPrepareForSleep(bool going_to_sleep);

 private:
  QDBusConnection bus_;
  SleepListener& listener_;
  Deliver deliver_;
  bool listening_ = false;
};

}  // namespace kestrune
