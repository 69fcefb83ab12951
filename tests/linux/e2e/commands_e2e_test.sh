#!/bin/bash
# Commands from the command line to the whole program, on a private X server
# and a private session bus, in dry-run mode: arm, status, postpone and stop
# reach the running program; with none running, an arm starts one; the lock
# file alone keeps the program single when there is no session bus.
# Usage: commands_e2e_test.sh <path of the kestrune executable>
set -uo pipefail

program=$1
source "$(dirname "$0")/e2e_lib.sh"
e2e_require Xvfb xdotool dbus-daemon dbus-monitor python3
e2e_setup
export KESTRUNE_DRY_RUN=1

run() {  # run <arguments...>: the command's output in $out, $err, $code
  out=$(timeout 30 "$program" "$@" 2>"$work/command.err")
  code=$?
  err=$(cat "$work/command.err")
}
json_field() {  # json_field <field>: from the last --status --json
  python3 -c 'import json,sys; v=json.loads(sys.argv[1])[sys.argv[2]]; print(json.dumps(v))' \
    "$out" "$1" 2>/dev/null
}
is_armed() { run --status --json && [ "$(json_field armed)" = true ]; }

run --status
check "--status with no program says so, exit 3" test "$code:$err" = "3:kestrune: not running"
run --in 0
check "a bad argument is named, exit 2" \
  test "$code:$err" = '2:kestrune: --in: "0" is not accepted; accepted: whole minutes from 1 to 10000'

# Armed, the program goes to the tray, when there is one; without, it is
# only minimised.
tray=false
e2e_start_tray && tray=true
in_tray() {  # in_tray <description>: the window left for the tray
  if $tray; then
    check "$1" wait_for 5 no_main_window
  else
    echo "skipped: trayer is not installed ($1)"
  fi
}

# The program as the user left it: date mode, shut down, no warning.
settings '[CB]\nRBFS=1\n[Set]\nSD=1\n'
start_shown "$program"
dbus-monitor --session "type='signal',interface='org.example.kestrune.Kestrune1'" \
  >"$work/signals.log" 2>/dev/null &
session_track $!
sleep 0.5

run --in 1 --action suspend --warn
check "--in arms the running program, exit 0" test "$code" -eq 0
check "and says what is armed" bash -c "grep -q '^armed: suspend at ' <<<'$out'"
in_tray "the window goes to the tray as after Start"
check "the settings file records the options as clicks would" \
  bash -c "grep -qx RBFS=0 '$ini' && grep -qx FZ=1 '$ini' && grep -qx SD=5 '$ini' && grep -qx Warn=1 '$ini'"

run --status --json
check "--status --json reports the armed suspend" \
  test "$(json_field armed) $(json_field action) $(json_field warn) $(json_field repeat)" = \
  'true "suspend" true false'
left=$(json_field seconds_left)
check "with the seconds left ($left)" test "$left" -ge 40 -a "$left" -le 60
check "and the target with its offset" \
  bash -c "grep -qP '^\"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d\"$' <<<'$(json_field target)'"

check "the warning window counts the last seconds" wait_for 40 has_warning_window
run --postpone 5
check "--postpone moves the target, exit 0" test "$code" -eq 0
check "and closes the warning" wait_for 5 no_warning_window
run --status --json
left=$(json_field seconds_left)
check "five minutes after the old target ($left s left)" test "$left" -gt 300 -a "$left" -le 330
check "nothing was requested" bash -c "! grep -q 'dry-run:' '$work/stdout'"

run --stop
check "--stop disarms, exit 0" test "$code:$out" = "0:not armed"
run --status --json
check "--status then says so" test "$(json_field armed) $(json_field target)" = "false null"
run --postpone 5
check "--postpone with nothing armed is refused, exit 1" \
  test "$code:$err" = "1:kestrune: nothing is armed to postpone"
run --at "2000-01-01 00:00"
check "a past moment is refused with the program's words, exit 1" \
  test "$code:$err" = "1:kestrune: 设置的时间已经过期!"
check "and no box shows" bash -c "! grep -q 'message:' '$work/boxes.log' 2>/dev/null"
check "each change was signalled on the bus" \
  test "$(grep -c 'member=StateChanged' "$work/signals.log")" -ge 3

# Conditions: one on a process that does not run is refused by the program,
# a quiet one without its limit by the grammar; idle, the status names none.
run --when-exits 2147483646 --action suspend
check "a condition on a process that does not run is refused, exit 1" \
  test "$code:$err" = "1:kestrune: 进程 2147483646 没有在运行!"
run --when-quiet 5
check "a quiet condition without its limit is named, exit 2" \
  test "$code:$err" = "2:kestrune: --when-quiet needs one or more of --cpu, --net and --disk"
run --status --json
check "--status --json shows no condition while idle" \
  test "$(json_field armed) $(json_field condition)" = "false null"

# A second start with no command brings the window back from the tray; once
# the window is on screen, a further one only shows the message.
timeout 20 "$program" >/dev/null 2>&1
check "a second start with no command exits 0" test $? -eq 0
check "and brings the window back from the tray" wait_for 5 has_main_window
check "without a message" bash -c "! grep -q 'message:' '$work/boxes.log' 2>/dev/null"
timeout 20 "$program" >/dev/null 2>&1
check "a second start with the window on screen exits 0" test $? -eq 0
check "with its message" boxes_have "message: The program already start"

# Workdays only: the next target falls on one of them, and the days are kept.
run --at 7:00 --repeat --days mon-fri
check "--days arms a repeated moment, exit 0" test "$code" -eq 0
run --status --json
check "--status --json lists the chosen days" \
  test "$(json_field days | tr -d ' ')" = '["mon","tue","wed","thu","fri"]'
check "the target is a workday at 7:00" python3 -c '
import datetime, json, sys
t = datetime.datetime.fromisoformat(json.loads(sys.argv[1])["target"])
sys.exit(0 if t.weekday() < 5 and (t.hour, t.minute) == (7, 0) else 1)' "$out"
check "the settings file keeps the days" bash -c "grep -qx Days=31 '$ini'"
run --at 7:00 --repeat --days workdays
check "a bad --days is named with what is accepted, exit 2" \
  bash -c "grep -q '^kestrune: --days: \"workdays\" is not accepted; accepted: mon, ' <<<'$err' && test $code -eq 2"
run --stop
stop

# None running: an arm starts the program, armed, in the tray.
start "$program" --in 1 --action suspend
check "--in with no program starts one armed" wait_for 30 is_armed
check "the start says what it armed" wait_for 5 grep -q '^armed: suspend at ' "$work/stdout"
in_tray "its window stays in the tray"
run --stop
stop

# Without the warning, every tick of the seconds after the target finds it
# due: one log off is requested, and the schedule then stops late as ever.
: >"$work/stdout"
start "$program" --in 1 --no-warn --action logoff
check "--in 1 --no-warn arms" wait_for 30 is_armed
requested() { grep -q '^dry-run:' "$work/stdout"; }
check "the log off is requested after the minute" wait_for 75 requested
idle() { ! is_armed; }
check "the schedule stops after the target" wait_for 15 idle
check "with exactly one request" test "$(grep -c '^dry-run:' "$work/stdout")" -eq 1
stop

# Two arms at once with none running: one becomes the program, the other
# hands its command to it and ends.
"$program" --in 7 >"$work/first.out" 2>&1 &
first=$!
"$program" --in 9 >"$work/second.out" 2>&1 &
second=$!
session_track $first
session_track $second
one_ended() { ! kill -0 "$first" 2>/dev/null || ! kill -0 "$second" 2>/dev/null; }
check "of two racing starts one ends" wait_for 40 one_ended
if kill -0 "$first" 2>/dev/null; then
  winner=$first loser=$second loser_out=$work/second.out
else
  winner=$second loser=$first loser_out=$work/first.out
fi
wait "$loser"
check "  with exit code 0" test $? -eq 0
check "  having armed the winner" grep -q '^armed: ' "$loser_out"
check "  which runs on, armed" is_armed
kill "$winner" 2>/dev/null
wait "$winner" 2>/dev/null

# No session bus: no commands, but still a single program.
(
  unset DBUS_SESSION_BUS_ADDRESS
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-such-bus
  start "$program"
  wait_for 15 has_main_window
  timeout 20 "$program" >/dev/null 2>&1
  echo $? >"$work/busless.code"
  run --status
  echo "$code" >"$work/busless.status"
  stop
)
check "without a session bus a second start still exits 0" test "$(cat "$work/busless.code")" = 0
check "  after its message" test "$(grep -c 'already start' "$work/boxes.log")" -ge 2
check "  and commands find no program" test "$(cat "$work/busless.status")" = 3
check "nothing failed on stderr" bash -c "! grep -qE 'Sanitizer|runtime error' '$work/stderr'"

e2e_finish
