#!/bin/bash
# A condition plan armed from the main window, on a private X server and a
# private session bus, in dry-run mode: a settings file in condition mode
# waiting for every process of one name, Start clicked, --status shows what
# the plan waits for, and the process's end brings the dry-run request.
# Usage: window_conditions_e2e_test.sh <path of the kestrune executable>
set -uo pipefail

program=$1
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/conditions_lib.sh"
e2e_require Xvfb xdotool dbus-daemon python3
e2e_setup
e2e_start_tray || true
export KESTRUNE_DRY_RUN=1

# A sleep under a name of its own, so that nothing else on the machine ends it.
name=kestrune-window-job
ln -sf "$(command -v sleep)" "$work/$name"
"$work/$name" 300 &
job=$!
session_track $job
settings '[CB]\n[Set]\nSD=1\nWarn=0\nCondition=1\nWaitFor=1\nProgram=%s\n' "$name"

start_stamped
wait_for 15 has_main_window || { echo "FAILED: no main window"; cat "$work/stderr"; exit 1; }
window=$(main_window)
click 246 336  # BTNStart
check "Start arms the window's condition plan" wait_for 15 armed
check "--status names the program the plan waits for" \
  test "$(first_condition "c['kind'], c['program'], c['holds']")" = \
  "program-ends $name False"
check "nothing is requested while the program runs" nothing_requested
kill "$job"
wait "$job" 2>/dev/null
check "the program's end brings the request" wait_for 10 requested
end_program

e2e_finish
