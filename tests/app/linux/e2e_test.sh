#!/bin/bash
# The whole program on a private X server and a private session bus, in
# dry-run mode: single instance, clicks reaching their handlers, the settings
# file and the autostart entry in the XDG directories.
# Usage: e2e_test.sh <path of the kestrune executable>
# KESTRUNE_E2E_KEEP=1 keeps the working directory (logs, settings) for a look.
set -uo pipefail

program=$1
for tool in Xvfb xdotool dbus-daemon; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb_pid=
bus_pid=
app_pid=
tray_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  [ -n "$tray_pid" ] && kill "$tray_pid" 2>/dev/null
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  if [ -n "${KESTRUNE_E2E_KEEP:-}" ]; then echo "kept: $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

failures=0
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
wait_for() {  # wait_for <seconds> <command...>
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
}

# A display of its own: -displayfd picks a free number.
Xvfb -displayfd 9 -nolisten tcp -screen 0 1024x768x24 9>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for 10 test -s "$work/display" || { echo "FAILED: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"

# A session bus of its own: the program asks it for a tray host.
dbus-daemon --session --nofork --nopidfile --print-address=1 >"$work/bus" 2>/dev/null &
bus_pid=$!
wait_for 10 test -s "$work/bus" || { echo "FAILED: dbus-daemon did not start"; exit 1; }
export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus")

mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
export XDG_SESSION_ID=e2e KESTRUNE_DRY_RUN=1 KESTRUNE_TEST_MESSAGE_LOG="$work/boxes.log"
export LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY SESSION_MANAGER

start() {
  "$program" "$@" >>"$work/stdout" 2>>"$work/stderr" &
  app_pid=$!
}
main_window() { xdotool search --onlyvisible --name '^NivoKestrune V3\.2' 2>/dev/null | head -1; }
has_main_window() { [ -n "$(main_window)" ]; }
click() {  # click <x> <y> inside the main window's client area
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.3
}
stdout_has() { grep -qx "$1" "$work/stdout"; }

start
wait_for 15 has_main_window || { echo "FAILED: no main window"; cat "$work/stderr"; exit 1; }
window=$(main_window)

# A second start in the same session only shows the message and ends.
timeout 20 "$program" >/dev/null 2>&1
check "second instance exits with code 0" test $? -eq 0
check "second instance shows its message" grep -qx "message: The program already start" "$work/boxes.log"
check "the first instance still runs" kill -0 "$app_pid"

# Controls at their laid-out places: CBWarn 16,231; CBAutoRun 16,16;
# BTNCloseScreen 12,250; BTNAtOnce 359,243.
click 30 239
check "the warning option is saved to the XDG configuration directory" \
  wait_for 5 grep -q "^Warn=1" "$work/config/Kestrune/Kestrune.ini"
click 30 24
check "start at logon writes the autostart entry" \
  wait_for 5 grep -qx "Exec=\"$(readlink -f "$program")\" au" "$work/config/autostart/Kestrune.desktop"
click 80 263
check "the display button asks for low power" wait_for 5 stdout_has "dry-run: display low power"
click 419 260
check "shut down now asks for power off" wait_for 5 stdout_has "dry-run: power off"
check "nothing failed on stderr" bash -c "! grep -qE 'kestrune:|Sanitizer|runtime error' '$work/stderr'"

# A killed instance leaves no guard behind.
kill -9 "$app_pid"
wait "$app_pid" 2>/dev/null
lines_before=$(wc -l <"$work/boxes.log")
start
check "a start after a crash runs normally" wait_for 15 has_main_window
check "and shows no message" test "$(wc -l <"$work/boxes.log")" -eq "$lines_before"

kill "$app_pid"
wait "$app_pid" 2>/dev/null

# The warning window: a restart armed for a few seconds ahead, with the
# 30-second warning on. C.UTF-8 shows dates as "d MM yyyy" and times as
# "HH:mm:ss".
arm_soon() {
  local moment
  moment=$(date -d '+6 sec' '+%-d %m %Y|%H:%M:%S')
  printf '[CB]\nRBFS=1\nWarn=1\n[Set]\nRQ=%s\nSJ=%s\nSD=3\n' \
    "${moment%|*}" "${moment#*|}" >"$work/config/Kestrune/Kestrune.ini"
}
warning_window() {  # the visible window of the warning's size
  local id
  for id in $(xdotool search --onlyvisible --classname kestrune 2>/dev/null); do
    xdotool getwindowgeometry "$id" 2>/dev/null | grep -q 'Geometry: 418x115' && echo "$id" && return
  done
}
has_warning_window() { [ -n "$(warning_window)" ]; }
no_main_window() { [ -z "$(main_window)" ]; }
: >"$work/stdout"

arm_soon
start
wait_for 15 has_main_window
window=$(main_window)
click 246 260  # BTNStart
check "the warning opens in place of the main window" wait_for 10 has_warning_window
check "the main window is hidden meanwhile" no_main_window
window=$(warning_window)
click 210 92  # BTNCancel
check "cancel brings the main window back" wait_for 5 has_main_window
sleep 8
check "a cancelled warning requests nothing" bash -c "! grep -q dry-run '$work/stdout'"

# The settings are read at start-up only: a new run for a new moment.
kill "$app_pid"
wait "$app_pid" 2>/dev/null
arm_soon
start
wait_for 15 has_main_window
window=$(main_window)
click 246 260
check "the warning runs out and restarts" wait_for 20 stdout_has "dry-run: reboot"

# Started from the logon list with a tray present: straight to the tray.
kill "$app_pid"
wait "$app_pid" 2>/dev/null
if command -v trayer >/dev/null; then
  trayer --edge top --align right --widthtype pixel --width 120 --height 24 >/dev/null 2>&1 &
  tray_pid=$!
  sleep 1
  printf '[CB]\nRBFS=0\n[Set]\nFZ=60\n' >"$work/config/Kestrune/Kestrune.ini"
  start au
  tray_icon() { xdotool search --classname kestrune 2>/dev/null | while read -r id; do
    xdotool getwindowgeometry "$id" | grep -q 'Geometry: 2[0-9]x2[0-9]' && echo "$id"; done | head -1; }
  has_tray_icon() { [ -n "$(tray_icon)" ]; }
  check "an auto-started program shows its tray icon" wait_for 15 has_tray_icon
  sleep 1
  check "and no window" no_main_window
  icon=$(tray_icon)
  xdotool mousemove --window "$icon" 10 10 click --repeat 2 --delay 80 1
  check "a double-click on the icon brings the window back" wait_for 5 has_main_window
  kill "$tray_pid"
  tray_pid=
else
  echo "skipped: trayer is not installed (tray checks)"
fi

[ $failures -eq 0 ] && echo "all end-to-end checks passed"
exit $((failures > 0))
