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

# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/../lib/build.sh"
# A machine set up by scripts/run.sh alone has no GoogleTest: the program only.
[ -f /usr/include/gtest/gtest.h ] || linux_options=(-DKESTRUNE_BUILD_TESTS=OFF)
build_linux kestrune
program=$linux_build/kestrune

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$program" "${arguments[@]}"
fi

echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set):"
echo "starting Kestrune on a virtual display (Xvfb) instead."
if [ $real = 0 ] && [[ " ${arguments[*]} " != *" --dry-run "* ]]; then
  arguments+=(--dry-run)
  echo "Power requests are printed, not sent (dry-run); pass --real to send them."
fi

# shellcheck source=scripts/lib/session.sh
source "$kestrune_root/scripts/lib/session.sh"
app=
session_at_exit '[ -z "$app" ] || { kill "$app"; wait "$app"; }'
session_start_display
# The user's own session bus and runtime directory when there are any: this
# is the user's program, with the user's settings.
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || session_start_bus
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  mkdir -p "$session_dir/run" && chmod 700 "$session_dir/run"
  export XDG_RUNTIME_DIR=$session_dir/run
fi
session_start_tray
export QT_QPA_PLATFORM=xcb
echo "Virtual display: $DISPLAY"

"$program" "${arguments[@]}" &
app=$!
# The main window, or the tray icon of a start that goes straight to the tray.
shown() { [ -n "$(xdotool search --onlyvisible --classname kestrune 2>/dev/null)" ]; }
running() { kill -0 "$app" 2>/dev/null; }
wait_for 10 eval 'shown || ! running'
running || { echo "Kestrune ended at start-up" >&2; exit 1; }
sleep 1  # the first paint and the tray icon

screens=$linux_build/screens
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
