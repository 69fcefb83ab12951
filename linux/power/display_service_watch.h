#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <functional>

namespace kestrune {

// Hears the desktop's display services come and go on the session bus (a
// restarted shell, a power daemon started late), so that whether the screen
// can be turned off is shown as it is now rather than as it was at start.
class DisplayServiceWatch {
 public:
  DisplayServiceWatch(QDBusConnection session_bus, std::function<void()> changed);

 private:
  QDBusServiceWatcher watcher_;
};

}  // namespace kestrune
