#include "linux/power/logind_sleep_signal.h"

namespace kestrune {

LogindSleepSignal::LogindSleepSignal(QDBusConnection system_bus, SleepListener& listener,
                                     Deliver deliver)
    : bus_(std::move(system_bus)), listener_(listener), deliver_(std::move(deliver)) {
  // By well-known name, so a logind restarted meanwhile is heard as well.
  listening_ =
      bus_.isConnected() && bus_.connect("org.freedesktop.login1", "/org/freedesktop/login1",
                                         "org.freedesktop.login1.Manager", "PrepareForSleep", this,
                                         SLOT(OnPrepareForSleep(bool)));
}

void LogindSleepSignal::OnPrepareForSleep(bool going_to_sleep) {
  deliver_([this, going_to_sleep] {
    if (going_to_sleep) {
      listener_.GoingToSleep();
    } else {
      listener_.Resumed();
    }
  });
}

}  // namespace kestrune
