#!/bin/bash
# The program on GNOME's compositor: mutter as a headless Wayland display
# server (no shell, so no panel and no tray), a notification daemon, a
# full-screen terminal in front; dry-run. Mutter offers no overlay layer: the
# warning asks for activation and also sends a critical notice. Which window
# the compositor focused is read through AT-SPI, where Qt reports the
# activated state of each toplevel.
set -u
dir=$(dirname "$0")
program=$1
# shellcheck source=tests/linux/e2e/desktop_lib.sh
source "$dir/desktop_lib.sh"
run_as_desktop_user "$0" "$program"
e2e_require mutter foot dbus-daemon
[ -x /usr/libexec/at-spi-bus-launcher ] && /usr/bin/python3 -c "import pyatspi" 2>/dev/null ||
  { echo "SKIP: AT-SPI is not installed"; exit 77; }
session_has_dbusmock || { echo "SKIP: python3-dbusmock is not installed"; exit 77; }

session_start_bus || { echo "FAILED: dbus-daemon did not start"; exit 1; }
session_private_home mutter
export QT_QPA_PLATFORM=wayland KESTRUNE_DRY_RUN=1 XDG_CURRENT_DESKTOP=GNOME
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset DISPLAY
WAYLAND_DISPLAY=wayland-kestrune-test
export WAYLAND_DISPLAY
mutter --headless --wayland --no-x11 --virtual-monitor 1280x800 \
  --wayland-display="$WAYLAND_DISPLAY" >"$work/mutter.log" 2>&1 &
session_track $!
wait_for 15 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ||
  { echo "FAILED: mutter did not start"; cat "$work/mutter.log"; exit 1; }
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
session_track $!
e2e_start_notifications "body actions"

windows() { /usr/bin/python3 "$dir/atspi_driver.py" windows 2>/dev/null; }
window_is() {  # window_is <name prefix> <state...>
  local line
  line=$(windows | grep "^$1" | head -1)
  [ -n "$line" ] || return 1
  shift
  for state in "$@"; do [[ " $line " == *" $state "* ]] || return 1; done
}

start "$program"
check "the main window is shown and focused" wait_for 15 window_is "NivoKestrune V3.2" showing active

# No tray on a bare GNOME: armed, the window stays where the user can reach it.
check "arming from the command line answers" "$program" --in 10 --action restart
check "without a tray, arming leaves the window on screen" \
  bash -c "$(declare -f windows window_is); dir=$dir
    for i in 1 2 3 4 5 6 7 8 9 10; do window_is 'NivoKestrune V3.2' showing || exit 1; sleep 0.2; done"
"$program" --stop >/dev/null

# A terminal takes the focus, as a full-screen video or game would.
foot --app-id=terminal --fullscreen sleep 600 >/dev/null 2>&1 &
session_track $!
check "the terminal takes the focus" wait_for 10 bash -c \
  "$(declare -f windows window_is); dir=$dir; ! window_is 'NivoKestrune V3.2' active"
"$program" --at "$(soon 25)" --warn --action restart >/dev/null
warning_shown() { windows | grep -v '^NivoKestrune V3.2' | grep -q ' showing'; }
check "the warning is shown" wait_for 15 warning_shown
check "a critical notice goes out at the count's start" \
  wait_for 5 grep -q 'Notify.*"urgency": 2' "$work/notifications.log"
windows >"$work/windows-at-warning.txt"
if grep -v '^NivoKestrune V3.2' "$work/windows-at-warning.txt" | grep -q ' active'; then
  echo "ok: mutter gave the warning the focus"
else
  # Mutter keeps the focus where the user is unless the activation token
  # came from a recent input event of the program's: with nobody typing, it
  # only marks the window as wanting attention. The notice is what is seen.
  echo "note: mutter did not focus the warning (no input event of the program's)"
fi
"$program" --stop >/dev/null
check "nothing was requested" bash -c "! grep -q 'dry-run: reboot' '$work/stdout'"
stop
e2e_finish
