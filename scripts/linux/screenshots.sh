#!/bin/bash
# Screenshots of the Linux program on a private virtual display, in dry-run
# mode and the zh_CN locale: the main window in date mode (the mouse over
# Start, showing its hot-tracking), in countdown mode, armed (brought back
# from the tray), and the warning window.
#   scripts/linux/screenshots.sh [output directory] (default: build/linux/screens)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${KESTRUNE_BUILD_DIR:-$root/build/linux}
out=$(mkdir -p "${1:-$build/screens}" && cd "${1:-$build/screens}" && pwd)
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target kestrune --parallel "$(nproc)" >/dev/null
program=$build/kestrune
for tool in Xvfb xdotool dbus-daemon import trayer; do
  command -v $tool >/dev/null || { echo "$tool is needed" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()
app=
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
wait_for() {  # wait_for <seconds> <command...>
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
}

Xvfb -displayfd 9 -noreset -nolisten tcp -screen 0 1024x768x24 9>"$work/display" 2>/dev/null &
pids+=($!)
wait_for 10 test -s "$work/display"
export DISPLAY=":$(head -1 "$work/display")"
dbus-daemon --session --nofork --nopidfile --print-address=1 >"$work/bus" 2>/dev/null &
pids+=($!)
wait_for 10 test -s "$work/bus"
export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus")
trayer --edge top --align right --widthtype pixel --width 120 --height 24 >/dev/null 2>&1 &
pids+=($!)
mkdir -p "$work/run" "$work/config/Kestrune" && chmod 700 "$work/run"
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run XDG_SESSION_ID=shots
# The Chinese locale, built privately when the system lacks it.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf-\?8'; then
  export LOCPATH=$work/locales
  mkdir -p "$LOCPATH"
  localedef -i zh_CN -f UTF-8 "$LOCPATH/zh_CN.UTF-8" 2>/dev/null || true
fi
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 QT_QPA_PLATFORM=xcb KESTRUNE_DRY_RUN=1
export KESTRUNE_TEST_MESSAGE_LOG=$work/boxes.log
unset WAYLAND_DISPLAY SESSION_MANAGER XDG_CURRENT_DESKTOP

visible() {  # visible <geometry>: the program's shown window of that size
  local id
  for id in $(xdotool search --onlyvisible --classname kestrune 2>/dev/null); do
    xdotool getwindowgeometry "$id" 2>/dev/null | grep -q "Geometry: $1" && echo "$id" && return
  done
}
main_window() { visible 486x302; }
warning_window() { visible 418x115; }
tray_icon() { visible '2[0-9]x2[0-9]'; }
shown() { [ -n "$("$1")" ]; }
hidden() { [ -z "$("$1")" ]; }
launch() {
  "$program" >>"$work/log" 2>&1 &
  app=$!
  wait_for 15 shown main_window || { echo "no main window" >&2; cat "$work/log" >&2; exit 1; }
  window=$(main_window)
  sleep 1
}
quit() {
  kill "$app"
  wait "$app" 2>/dev/null || true
  app=
}
at() { xdotool mousemove --window "$window" "$1" "$2"; sleep 0.3; }  # before any tooltip
click() { at "$1" "$2"; xdotool click 1; sleep 0.5; }
shot() {  # shot <window> <name>
  import -window "$1" "$out/linux-$2.png"
  echo "$out/linux-$2.png"
}

launch
at 246 260  # over BTNStart: hot-tracking
shot "$window" main-date
click 240 73  # RBDe
at 300 20
shot "$window" main-countdown
click 246 260  # BTNStart: armed, to the tray
wait_for 5 hidden main_window
sleep 2
xdotool mousemove --window "$(tray_icon)" 10 10 click --repeat 2 --delay 80 1
wait_for 5 shown main_window
window=$(main_window)
at 300 20
shot "$window" main-armed
quit

# The warning: a schedule for 33 seconds ahead, with the warning on.
moment=$(date -d '+33 sec' '+%Y/%-m/%-d|%H:%M:%S')
printf '[CB]\nRBFS=1\nWarn=1\n[Set]\nRQ=%s\nSJ=%s\n' "${moment%|*}" "${moment#*|}" \
  >"$XDG_CONFIG_HOME/Kestrune/Kestrune.ini"
launch
click 246 260
wait_for 15 shown warning_window || { echo "no warning window" >&2; exit 1; }
sleep 2.5
shot "$(warning_window)" warning
quit
