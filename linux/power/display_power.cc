/*
 * Puts the display into standby, either through X11's DPMS extension or by setting a property of
 * GNOME's display service over D-Bus. SessionDisplayPower chooses between the two at each request,
 * from the environment strings it was built with and from what is on the session bus at that
 * moment. No path returns a result to the caller; trouble shows up only in the log.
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

// getenv returns null for an unset variable, which must not reach a std::string. Unset and empty
// therefore look the same to callers.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

X11DpmsDisplayPower::X11DpmsDisplayPower(std::string display_name, std::ostream& log)
    : display_name_(std::move(display_name)), log_(log) {}

void X11DpmsDisplayPower::EnterLowPower() {
  // Opened for this one request and closed at the end, so no X connection is held between
  // requests.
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
    XSync(display, False);
  }
  XCloseDisplay(display);
}

GnomeDisplayPower::GnomeDisplayPower(QDBusConnection session_bus, std::ostream& log)
    : requests_(std::move(session_bus), log) {}

void GnomeDisplayPower::EnterLowPower() {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, "/org/gnome/Mutter/DisplayConfig",
                                                     "org.freedesktop.DBus.Properties", "Set");
  // Properties.Set expects a variant as its third argument. The QDBusVariant gives the call the
  // signature "ssv"; a bare 1 would go out as "ssi".
  call << QString(kService) << QString("PowerSaveMode") << QVariant::fromValue(QDBusVariant(1));
  requests_.Send(call, "display low power (GNOME PowerSaveMode)");
}

DisplayEnvironment DisplayEnvironment::Current() {
  return {Env("XDG_SESSION_TYPE"), Env("WAYLAND_DISPLAY"), Env("DISPLAY")};
}

// x11_ takes the display name from the member, since the parameter has been moved from by then.
// That relies on environment_ being declared before x11_.
SessionDisplayPower::SessionDisplayPower(DisplayEnvironment environment,
                                         QDBusConnection session_bus, std::ostream& log)
    : environment_(std::move(environment)),
      session_bus_(session_bus),
      log_(log),
      gnome_(session_bus, log),
      x11_(environment_.x_display, log) {}

void SessionDisplayPower::EnterLowPower() {
  // Either sign is enough: an empty session type with WAYLAND_DISPLAY set to "wayland-0" counts as
  // Wayland.
  const bool wayland =
      environment_.session_type == "wayland" || !environment_.wayland_display.empty();
  if (wayland && session_bus_.isConnected() && session_bus_.interface() &&
      session_bus_.interface()->isServiceRegistered(GnomeDisplayPower::kService)) {
    gnome_.EnterLowPower();
  } else if (!environment_.x_display.empty()) {
    // Under Wayland this reaches Xwayland, which offers no DPMS: a log line only.
    x11_.EnterLowPower();
  } else {
    log_ << "kestrune: display low power not available in this session" << std::endl;
  }
}

}  // namespace kestrune
