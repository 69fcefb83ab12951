#!/bin/bash
# The whole program on a private X server and a private session bus, in
# dry-run mode: the screen-off button where the session offers no way to the
# display (Xvfb has no DPMS) and after KDE's power management and session
# manager came up (python-dbusmock stand-ins), and the dry-run lines naming
# the way each request would take.
# Usage: screen_off_e2e_test.sh <path of the kestrune executable>
set -uo pipefail

program=$1
source "$(dirname "$0")/e2e_lib.sh"
e2e_require Xvfb xdotool dbus-daemon
e2e_require_dbusmock
e2e_setup
export KESTRUNE_DRY_RUN=1

# Controls at their laid-out places: BTNCloseScreen 12,250; BTNAtOnce 359,243.
screen_off() { click 80 339; }
shut_down_now() { click 419 336; }
has_line() { grep -qx "$1" "$work/stdout"; }

# Log off, so that shut down now names the session manager.
settings '[CB]\nRBFS=1\n[Set]\nSD=2\n'
start_shown "$program"
screen_off
shut_down_now
check "without a session manager logind ends the session" \
  wait_for 5 has_line "dry-run: log off (logind TerminateSession)"
# The later click was answered, so the earlier one was too.
check "with no way to the display the button requests nothing" \
  bash -c "! grep -q 'screen off' '$work/stdout'"

kde_mock() {  # kde_mock <service> <path> <interface>
  "$session_python" -m dbusmock --session "$@" >/dev/null 2>&1 &
  session_track $!
  wait_for 10 dbus-send --session --print-reply --dest="$1" "$2" \
    org.freedesktop.DBus.Introspectable.Introspect >/dev/null 2>&1
}
# KDE's services coming up while the program runs, as after a late login
# step or a restarted daemon.
kde_mock org.kde.Solid.PowerManagement /org/kde/Solid/PowerManagement/Actions/DPMSControl \
  org.kde.Solid.PowerManagement.Actions.DPMSControl
kde_mock org.kde.Shutdown /Shutdown org.kde.Shutdown
screen_off_answered() {
  screen_off
  has_line "dry-run: screen off (KDE DPMSControl)"
}
check "the button comes alive with KDE's power management and names it" \
  wait_for 10 screen_off_answered
shut_down_now
check "  and log off names KDE's session manager" \
  wait_for 5 has_line "dry-run: log off (org.kde.Shutdown)"
check "nothing failed on stderr" bash -c "! grep -qE 'kestrune:|Sanitizer|runtime error' '$work/stderr'"

e2e_finish
