# shellcheck shell=bash
# Shared by the whole-program tests: a private X server, a private session
# bus, a private home (scripts/lib/session.sh), and the helpers to drive the
# program with xdotool. Source it, then call e2e_setup. KESTRUNE_E2E_KEEP=1
# keeps the working directory (logs, settings) for a look.

session_keep=${KESTRUNE_E2E_KEEP:-}
# shellcheck source=scripts/lib/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib/session.sh"
work=$session_dir
app_pid=
failures=0
session_at_exit stop

e2e_require() {  # e2e_require <tool...>: skip (77) the test without them
  local missing
  missing=$(session_missing "$@")
  if [ -n "$missing" ]; then
    echo "SKIP: not installed:" $missing
    exit 77
  fi
}

e2e_require_dbusmock() {  # skip (77) the test without python3-dbusmock
  session_has_dbusmock || { echo "SKIP: python3-dbusmock is not installed"; exit 77; }
}

check() {  # check <description> <command...>
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
  else
    echo "FAILED: $what"
    failures=$((failures + 1))
  fi
}

e2e_finish() {
  check "no D-Bus service installed on the machine was started" \
    test ! -e "$work/machine-service-started"
  [ $failures -eq 0 ] && echo "all checks passed"
  exit $((failures > 0))
}

# A display and a session bus of its own; the program's settings ($ini),
# autostart entry and lock file in private XDG directories. With --logind,
# also python-dbusmock's logind on a private system bus (skipped without it).
# Every test runs as on a desktop with a notification daemon installed.
e2e_setup() {  # e2e_setup [--logind]
  [ "${1:-}" != --logind ] || e2e_require_dbusmock
  e2e_install_machine_service
  session_start_display || { echo "FAILED: Xvfb did not start"; exit 1; }
  session_start_bus || { echo "FAILED: dbus-daemon did not start"; exit 1; }
  session_private_home e2e
  ini=$XDG_CONFIG_HOME/Kestrune/Kestrune.ini
  if [ "${1:-}" = --logind ]; then
    e2e_start_system_bus
    e2e_start_logind
  fi
}

# A notification daemon as a desktop machine has it installed: its D-Bus
# .service file in a data directory that a standard session bus reads. Our
# buses must never start it (e2e_finish checks); if one did, it would answer
# for real and take the name from the test's own mock.
e2e_install_machine_service() {
  local services=$work/machine-share/dbus-1/services
  mkdir -p "$services"
  printf '#!/bin/sh\ntouch "%s"\nexec timeout 300 %s -m dbusmock --session --template %s\n' \
    "$work/machine-service-started" "$session_python" notification_daemon \
    >"$work/machine-notification-daemon"
  chmod +x "$work/machine-notification-daemon"
  printf '[D-BUS Service]\nName=org.freedesktop.Notifications\nExec=%s\n' \
    "$work/machine-notification-daemon" >"$services/org.freedesktop.Notifications.service"
  export XDG_DATA_DIRS=$work/machine-share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}
}

# A private system bus with python-dbusmock's logind on it, its calls logged to
# $work/logind.log. The program then runs without dry-run and still cannot
# reach this machine's logind. Either ends the test when it does not come up.
e2e_start_system_bus() {
  session_start_system_bus || { echo "FAILED: no private system bus"; exit 1; }
}
e2e_start_logind() {
  session_start_logind "$work/logind.log" || { echo "FAILED: the logind mock did not start"; exit 1; }
}
manager=org.freedesktop.login1.Manager

# A tray for the icon (trayer speaks XEmbed). False without trayer.
e2e_start_tray() { session_start_tray; }

start() {  # start <program> [arguments...]: the program under test, in the background
  "$@" >>"$work/stdout" 2>>"$work/stderr" &
  app_pid=$!
}
start_shown() {  # start_shown <program> [arguments...]: start, its main window in $window
  start "$@"
  wait_for 15 has_main_window || { echo "FAILED: no main window"; cat "$work/stderr"; exit 1; }
  window=$(main_window)
}
stop() {
  [ -n "$app_pid" ] || return 0
  kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  app_pid=
}

main_window() { xdotool search --onlyvisible --name '^NivoKestrune V3\.2' 2>/dev/null | head -1; }
has_main_window() { [ -n "$(main_window)" ]; }
no_main_window() { [ -z "$(main_window)" ]; }
click() {  # click <x> <y> inside the client area of $window
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.3
}
warning_window() {  # the visible window of the warning's size
  local id
  for id in $(xdotool search --onlyvisible --classname kestrune 2>/dev/null); do
    xdotool getwindowgeometry "$id" 2>/dev/null | grep -q 'Geometry: 418x115' && echo "$id" && return
  done
}
has_warning_window() { [ -n "$(warning_window)" ]; }
no_warning_window() { [ -z "$(warning_window)" ]; }
stdout_has() { grep -qx "$1" "$work/stdout"; }
boxes_have() { grep -qxF "$1" "$work/boxes.log"; }
tray_icon() {  # the program's docked tray icon
  local id
  for id in $(xdotool search --classname kestrune 2>/dev/null); do
    xdotool getwindowgeometry "$id" 2>/dev/null | grep -q 'Geometry: 2[0-9]x2[0-9]' && echo "$id" &&
      return
  done
}
has_tray_icon() { [ -n "$(tray_icon)" ]; }
double_click_tray_icon() {
  xdotool mousemove --window "$(tray_icon)" 10 10 click --repeat 2 --delay 80 1
}
settings() { printf "$@" >"$ini"; }

# python-dbusmock's notification daemon on the private session bus, offering
# the capabilities given ("body actions"), its calls logged to
# $work/notifications.log; returns once it answers.
e2e_start_notifications() {  # e2e_start_notifications <capabilities>
  "$session_python" -m dbusmock --session --template notification_daemon \
    -p "{\"capabilities\": \"$1\"}" -l "$work/notifications.log" >/dev/null 2>&1 &
  session_track $!
  wait_for 10 notifications "daemon.GetCapabilities()" 2>/dev/null
}
# notifications <python statements on `daemon`, the daemon's interface, and
# `control`, its mock interface>
notifications() {
  "$session_python" - "$@" <<'PYTHON'
import os, sys, dbus
bus = dbus.bus.BusConnection(os.environ["DBUS_SESSION_BUS_ADDRESS"])
obj = bus.get_object("org.freedesktop.Notifications", "/org/freedesktop/Notifications")
daemon = dbus.Interface(obj, "org.freedesktop.Notifications")
control = dbus.Interface(obj, "org.freedesktop.DBus.Mock")
exec(sys.argv[1])
PYTHON
}
# What the user does with notice <id>: its action <key> ("postpone", "cancel").
invoke_notice_action() {  # invoke_notice_action <id> <key>
  notifications "control.EmitSignal('org.freedesktop.Notifications', 'ActionInvoked', 'us',
    [dbus.UInt32($1), '$2'])"
}
