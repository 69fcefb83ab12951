#pragma once

#include <QDBusConnection>
#include <QString>
#include <memory>

class QDBusServiceWatcher;

#include "core/conditions/condition_sources.h"

namespace kestrune {

// The idle time a desktop service tells on the session bus: one method that
// answers in milliseconds. None while the service is not there or does not
// answer in time.
class SessionBusIdleTime : public InputIdleTime {
 public:
  struct Method {
    const char* service;
    const char* path;
    const char* interface;
    const char* name;
  };
  // GNOME's compositor: the count behind its own idle and screen blanking.
  static constexpr Method kMutterIdleMonitor{"org.gnome.Mutter.IdleMonitor",
                                             "/org/gnome/Mutter/IdleMonitor/Core",
                                             "org.gnome.Mutter.IdleMonitor", "GetIdletime"};
  // KDE's screen locker and the others that follow its interface. KDE
  // answers in milliseconds; some older X11 screen savers answered in
  // seconds, which is why the X server's own count is asked before this.
  static constexpr Method kScreenSaver{"org.freedesktop.ScreenSaver",
                                       "/org/freedesktop/ScreenSaver",
                                       "org.freedesktop.ScreenSaver", "GetSessionIdleTime"};

  SessionBusIdleTime(QDBusConnection session_bus, Method method);
  ~SessionBusIdleTime() override;

  std::optional<std::chrono::milliseconds> IdleFor() override;

 private:
  // Whether the service has an owner: asked once, then heard as it changes,
  // so that a desktop without it costs no call a second.
  bool Present();

  QDBusConnection bus_;
  Method method_;
  std::unique_ptr<QDBusServiceWatcher> watcher_;
  bool present_ = false;
};

}  // namespace kestrune
