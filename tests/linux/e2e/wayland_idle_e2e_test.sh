#!/bin/bash
# The idle time on a Wayland compositor: sway on a headless output, a probe
# that asks it through the compositor's idle notifications, and a key typed
# through the virtual keyboard that must start the count again.
set -u
dir=$(dirname "$0")
probe=$1
# shellcheck source=tests/linux/e2e/desktop_lib.sh
source "$dir/desktop_lib.sh"
run_as_desktop_user "$0" "$probe"
e2e_require sway swaymsg wtype

session_private_home sway
export QT_QPA_PLATFORM=wayland
unset DISPLAY
start_sway

mkfifo "$work/keys"
"$probe" <"$work/keys" >"$work/probe.log" 2>&1 &
probe_pid=$!
session_track $probe_pid
exec 3>"$work/keys"
wait_for 10 grep -q '^idle\|^no idle' "$work/probe.log" ||
  { echo "FAILED: the seat never went idle"; cat "$work/probe.log"; exit 1; }
grep -q '^idle' "$work/probe.log" || { cat "$work/probe.log"; echo FAILED; exit 1; }
wtype x
echo typed >&3
wait_for 10 grep -q '^resumed' "$work/probe.log" ||
  { echo "FAILED: input did not start the count again"; cat "$work/probe.log"; exit 1; }
cat "$work/probe.log"
echo PASSED
