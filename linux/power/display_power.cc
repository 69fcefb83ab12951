/*
 * Puts the screen into a low-power state through GNOME's display service, KDE's power daemon or
 * the X server's DPMS extension. SessionDisplayPower owns one object for each and asks their Route
 * methods, GNOME's only under Wayland, until one is available; EnterLowPower then goes to that
 * object. The two desktop ways only queue a D-Bus call, so a refusal shows up later in the log,
 * while the X11 way opens its own connection for the length of each call.
 */
#include "linux/power/display_power.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <cstdlib>

// Xlib's macros clash with Qt's names; keep them after every Qt header.
#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>

namespace kestrune {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A disconnected bus may have no interface object to ask, so the connection and the pointer are
// tested first; the registration query itself waits for the bus daemon's answer.
bool ServiceRunning(QDBusConnection& bus, const char* service) {
  return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(service);
}

}  // namespace

X11DpmsDisplayPower::X11DpmsDisplayPower(std::string display_name, std::ostream& log)
    : display_name_(std::move(display_name)), log_(log) {}

void X11DpmsDisplayPower::EnterLowPower() {
  Display* display = XOpenDisplay(display_name_.empty() ? nullptr : display_name_.c_str());
  if (!display) {
    log_ << "kestrune: display low power failed: cannot open the X display" << std::endl;
    return;
  }
  int event_base = 0;
  int error_base = 0;
  if (!DPMSQueryExtension(display, &event_base, &error_base) || !DPMSCapable(display)) {
    log_ << "kestrune: display low power not available: the X server has no DPMS" << std::endl;
  } else {
    CARD16 level = 0;
    BOOL enabled = False;
    DPMSInfo(display, &level, &enabled);
    // Forcing a level needs DPMS switched on, as "xset dpms force" does it.
    if (!enabled) DPMSEnable(display);
    DPMSForceLevel(display, DPMSModeStandby);
    // Waits until the server has handled the requests, before the connection closes.
    XSync(display, False);
  }
  XCloseDisplay(display);
}

DisplayRoute X11DpmsDisplayPower::Route() {
  Display* display = XOpenDisplay(display_name_.empty() ? nullptr : display_name_.c_str());
  if (!display) return {"", "cannot open the X display"};
  int event_base = 0;
  int error_base = 0;
  const bool capable =
      DPMSQueryExtension(display, &event_base, &error_base) && DPMSCapable(display);
  // Closed before the result is judged, so that both returns below leave no connection open.
  XCloseDisplay(display);
  if (!capable) return {"", "the X server has no DPMS"};
  return {"X11 DPMS", ""};
}

GnomeDisplayPower::GnomeDisplayPower(QDBusConnection session_bus, std::ostream& log)
    : requests_(std::move(session_bus), log) {}

void GnomeDisplayPower::EnterLowPower() {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, "/org/gnome/Mutter/DisplayConfig",
                                                     "org.freedesktop.DBus.Properties", "Set");
  // Properties.Set takes interface, property and value. The interface bears the service's name,
  // hence kService here, and QDBusVariant makes the 1 travel as a variant, the type Set expects.
  call << QString(kService) << QString("PowerSaveMode") << QVariant::fromValue(QDBusVariant(1));
  requests_.Send(call, "display low power (GNOME PowerSaveMode)");
}

DisplayRoute GnomeDisplayPower::Route() {
  if (!ServiceRunning(requests_.Bus(), kService))
    return {"", "GNOME's display service is not running"};
  return {"GNOME PowerSaveMode", ""};
}

KdeDisplayPower::KdeDisplayPower(QDBusConnection session_bus, std::ostream& log)
    : requests_(std::move(session_bus), log) {}

void KdeDisplayPower::EnterLowPower() {
  requests_.Send(QDBusMessage::createMethodCall(kService, kPath, kInterface, "turnOff"),
                 "display low power (KDE DPMSControl)");
}

DisplayRoute KdeDisplayPower::Route() {
  if (!ServiceRunning(requests_.Bus(), kService))
    return {"", "KDE power management is not running"};
  return {"KDE DPMSControl", ""};
}

DisplayEnvironment DisplayEnvironment::Current() {
  return {Env("XDG_SESSION_TYPE"), Env("WAYLAND_DISPLAY"), Env("DISPLAY")};
}

// x11_ reads the name from environment_, not from the parameter, which has been moved from by
// then; environment_ therefore has to stay declared ahead of x11_.
SessionDisplayPower::SessionDisplayPower(DisplayEnvironment environment,
                                         QDBusConnection session_bus, std::ostream& log)
    : environment_(std::move(environment)),
      log_(log),
      gnome_(session_bus, log),
      kde_(session_bus, log),
      x11_(environment_.x_display, log) {}

// Each attempt overwrites route, so on failure it carries the reason of the last way tried. With
// WAYLAND_DISPLAY set, neither desktop service running and DISPLAY empty, GNOME's and KDE's
// reasons give way to the one about no display service or X server.
DisplayPower* SessionDisplayPower::Choose(DisplayRoute& route) {
  const bool wayland =
      environment_.session_type == "wayland" || !environment_.wayland_display.empty();
  // GNOME's X11 session keeps the X server's DPMS; only its Wayland session
  // needs the shell.
  if (wayland && (route = gnome_.Route()).Available()) return &gnome_;
  if ((route = kde_.Route()).Available()) return &kde_;
  if (environment_.x_display.empty()) {
    route = {"", "no display service or X server in this session"};
    return nullptr;
  }
  // Under Wayland this is Xwayland, which offers no DPMS.
  if ((route = x11_.Route()).Available()) return &x11_;
  return nullptr;
}

DisplayRoute SessionDisplayPower::Route() {
  DisplayRoute route;
  Choose(route);
  return route;
}

void SessionDisplayPower::EnterLowPower() {
  DisplayRoute route;
  if (DisplayPower* way = Choose(route)) {
    way->EnterLowPower();
  } else {
    log_ << "kestrune: display low power not available: " << route.missing << std::endl;
  }
}

}  // namespace kestrune
