#pragma once

#include <QDBusConnection>
#include <memory>
#include <ostream>
#include <string>

#include "linux/power/dbus_requests.h"

namespace kestrune {

// The way a display request would take now.
struct DisplayRoute {
  std::string name;     // as the log and the dry-run lines name it; empty: none
  std::string missing;  // with no way: why, for the log
  bool Available() const { return !name.empty(); }
};

// One way of sending the display to its low-power mode.
class DisplayPower {
 public:
  virtual ~DisplayPower() = default;
  virtual void EnterLowPower() = 0;
  // Asked before a request and whenever the program shows whether it can
  // make one; cheap enough for both.
  virtual DisplayRoute Route() = 0;
};

// X11 DPMS standby, when the server offers DPMS; otherwise only a log line.
class X11DpmsDisplayPower : public DisplayPower {
 public:
  // An empty name means $DISPLAY.
  X11DpmsDisplayPower(std::string display_name, std::ostream& log);
  void EnterLowPower() override;
  DisplayRoute Route() override;

 private:
  std::string display_name_;
  std::ostream& log_;
};

// GNOME's display configuration service: PowerSaveMode 1 is standby. The only
// way to reach the display from a client under a GNOME Wayland session.
class GnomeDisplayPower : public DisplayPower {
 public:
  static constexpr const char* kService = "org.gnome.Mutter.DisplayConfig";

  GnomeDisplayPower(QDBusConnection session_bus, std::ostream& log);
  void EnterLowPower() override;
  DisplayRoute Route() override;

 private:
  DbusRequests requests_;
};

// KDE's power management daemon turns the screens off on X11 and on Wayland
// alike, with the screen locker and the idle timers kept in step.
class KdeDisplayPower : public DisplayPower {
 public:
  static constexpr const char* kService = "org.kde.Solid.PowerManagement";
  static constexpr const char* kPath = "/org/kde/Solid/PowerManagement/Actions/DPMSControl";
  static constexpr const char* kInterface = "org.kde.Solid.PowerManagement.Actions.DPMSControl";

  KdeDisplayPower(QDBusConnection session_bus, std::ostream& log);
  void EnterLowPower() override;
  DisplayRoute Route() override;

 private:
  DbusRequests requests_;
};

struct DisplayEnvironment {
  std::string session_type;     // $XDG_SESSION_TYPE
  std::string wayland_display;  // $WAYLAND_DISPLAY
  std::string x_display;        // $DISPLAY
  static DisplayEnvironment Current();
};

// Picks the way at every request, since the desktop may change under a
// running program (a restarted GNOME Shell, for one).
class SessionDisplayPower : public DisplayPower {
 public:
  SessionDisplayPower(DisplayEnvironment environment, QDBusConnection session_bus,
                      std::ostream& log);
  void EnterLowPower() override;
  DisplayRoute Route() override;

 private:
  // The way to take with its route, or null with the route saying why not.
  DisplayPower* Choose(DisplayRoute& route);

  DisplayEnvironment environment_;
  std::ostream& log_;
  GnomeDisplayPower gnome_;
  KdeDisplayPower kde_;
  X11DpmsDisplayPower x11_;
};

}  // namespace kestrune
