#!/bin/bash
# Builds the Linux program and starts it. Arguments go to the program:
#   --dry-run     print each power and display request instead of sending it
#   --minimized   start in the tray
#   au            a start from the logon list
# On a machine with no display it says so and starts the program on a virtual
# display (Xvfb) instead, in dry-run mode unless --real is given (nobody can
# see or stop a schedule there), saves a screenshot and prints its path. The
# program then keeps running until it ends or Ctrl+C is pressed; with
# --exit-after-screenshot the script ends it, and the virtual display, right
# after the screenshot.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${KESTRUNE_BUILD_DIR:-$root/build/linux}
real=0
exit_after_screenshot=0
arguments=()
for argument in "$@"; do
  case $argument in
    --real) real=1 ;;
    --exit-after-screenshot) exit_after_screenshot=1 ;;
    *) arguments+=("$argument") ;;
  esac
done

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target kestrune --parallel "$(nproc)"
program=$build/kestrune

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$program" "${arguments[@]}"
fi

echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set):"
echo "starting Kestrune on a virtual display (Xvfb) instead."
for tool in Xvfb import; do
  command -v $tool >/dev/null || { echo "$tool is needed (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
if [ $real = 0 ] && [[ " ${arguments[*]} " != *" --dry-run "* ]]; then
  arguments+=(--dry-run)
  echo "Power requests are printed, not sent (dry-run); pass --real to send them."
fi

work=$(mktemp -d)
helpers=()
app=
cleanup() {
  set +e
  if [ -n "$app" ]; then
    kill "$app" 2>/dev/null
    wait "$app" 2>/dev/null
  fi
  for pid in "${helpers[@]}"; do kill "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

Xvfb -displayfd 9 -noreset -nolisten tcp -screen 0 1024x768x24 9>"$work/display" 2>/dev/null &
helpers+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-daemon >/dev/null; then
  dbus-daemon --session --nofork --nopidfile --print-address=1 >"$work/bus" 2>/dev/null &
  helpers+=($!)
  for _ in $(seq 100); do [ -s "$work/bus" ] && break; sleep 0.1; done
  export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus")
fi
if command -v trayer >/dev/null; then
  trayer --edge top --align right --widthtype pixel --width 120 --height 24 >/dev/null 2>&1 &
  helpers+=($!)
fi
export QT_QPA_PLATFORM=xcb
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  mkdir -p "$work/run" && chmod 700 "$work/run"
  export XDG_RUNTIME_DIR=$work/run
fi
echo "Virtual display: $DISPLAY"

"$program" "${arguments[@]}" &
app=$!
# The main window, or the tray icon of a start that goes straight to the tray.
shown() { command -v xdotool >/dev/null && [ -n "$(xdotool search --onlyvisible --classname kestrune 2>/dev/null)" ]; }
for _ in $(seq 100); do
  shown && break
  kill -0 "$app" 2>/dev/null || { echo "Kestrune ended at start-up" >&2; exit 1; }
  sleep 0.1
done
sleep 1  # the first paint and the tray icon

screens=$build/screens
mkdir -p "$screens"
screenshot=$screens/kestrune-$(date +%Y%m%d-%H%M%S).png
import -window root "$screenshot"
echo "Screenshot of the virtual display: $screenshot"

if [ $exit_after_screenshot = 1 ]; then
  echo "Ending Kestrune and the virtual display."
  exit 0
fi
echo "Kestrune keeps running on $DISPLAY; press Ctrl+C to end it and the virtual display."
wait "$app" || true
app=
