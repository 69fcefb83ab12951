#!/bin/bash
# The whole program, not in dry-run mode, against python-dbusmock's logind on
# a private system bus and its notification daemon on the private session
# bus: a moment that passes while the computer sleeps is told as missed when
# logind says PrepareForSleep(false); a daily plan is armed for its next day,
# a one-off ends, nothing is requested, and --status tells the last outcome.
# The program is stopped (SIGSTOP) across its moment, as a sleeping machine
# stops it: its first tick afterwards finds the moment long past.
# Usage: sleep_e2e_test.sh <path of the kestrune executable>
set -uo pipefail

program=$1
source "$(dirname "$0")/e2e_lib.sh"
e2e_require Xvfb xdotool dbus-daemon
e2e_setup --logind
e2e_start_notifications "body" || { echo "FAILED: the notification mock did not start"; exit 1; }
unset KESTRUNE_DRY_RUN
export XDG_SESSION_ID=c7

run() { timeout 30 "$program" "$@" >>"$work/command.out" 2>&1; }
moment_in() { date -d "@$(($(date +%s) + $1))" '+%Y-%m-%d %H:%M:%S'; }
noticed() { grep -c -- "$1" "$work/notifications.log" 2>/dev/null; }
status_field() {  # status_field <python expression on the status `s`>
  timeout 30 "$program" --status --json 2>/dev/null |
    python3 -c "import json, sys; s = json.load(sys.stdin); print($1)"
}
# Asleep across the moment: logind's word before, the program stopped, then
# back and logind's word after.
sleep_across() {  # sleep_across <seconds>
  mock "mock.EmitSignal('$manager', 'PrepareForSleep', 'b', [True])"
  kill -STOP "$app_pid"
  sleep "$1"
  kill -CONT "$app_pid"
  mock "mock.EmitSignal('$manager', 'PrepareForSleep', 'b', [False])"
}
missed_notices() { noticed '错过了计划于.*执行的关机'; }

settings "[CB]\nRBFS=0\n[Set]\nFZ=30\nSD=1\n"
start_shown "$program"

daily=$(moment_in 4)
run --at "${daily#* }" --repeat --action shutdown --no-warn
check "a daily plan is armed" test "$(status_field 's["armed"]')" = True
sleep_across 10
# Asked again at each try: a test of a count taken once would not wait.
missed_at_least() { [ "$(missed_notices)" -ge "$1" ]; }
check "its moment, passed while asleep, is told as missed" wait_for 10 missed_at_least 1
check "  with when the computer woke" grep -q '计算机一直处于睡眠状态,直到' "$work/notifications.log"
tomorrow=$(date -d "$daily 1 day" '+%Y-%m-%dT%H:%M:%S')
check "  the plan is armed again for its next day" wait_for 5 bash -c \
  "[ \"\$(timeout 30 '$program' --status --json | python3 -c 'import json,sys; print(json.load(sys.stdin)[\"target\"][:19])')\" = '$tomorrow' ]"
check "  --status tells the last outcome" bash -c \
  "timeout 30 '$program' --status | grep -q '^last outcome: .*missed while the computer slept.*关机 at ${daily}, armed again for its next day$'"

run --stop
once=$(moment_in 4)
run --at "$once" --no-repeat --action shutdown --no-warn
sleep_across 10
check "a one-off missed while asleep is told as well" wait_for 10 missed_at_least 2
disarmed_now() { [ "$(status_field 's["armed"]')" = False ]; }
check "  and ends" wait_for 5 disarmed_now
check "  --status --json's last outcome names it" bash -c \
  "timeout 30 '$program' --status --json | grep -qF 'missed while the computer slept'"
check "nothing was requested of logind" bash -c "! grep -q ' PowerOff ' '$work/logind.log'"
mock "mock.EmitSignal('$manager', 'PrepareForSleep', 'b', [False])"
sleep 1
check "a second word of the same resume tells nothing more" test "$(missed_notices)" -eq 2
check "no message box was shown for any of it" test ! -s "$work/boxes.log"

e2e_finish
