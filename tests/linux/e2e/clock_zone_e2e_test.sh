#!/bin/bash
# The whole program across a change of summer time, on a private X server and
# session bus, in dry-run mode. The zone is a POSIX rule written so that the
# change comes seconds after the start: "in one minute" is elapsed time and
# comes 60 s after arming whichever way the clock jumps, and a moment the
# clock jumps over is refused.
# Usage: clock_zone_e2e_test.sh <path of the kestrune executable>
set -uo pipefail

program=$1
source "$(dirname "$0")/e2e_lib.sh"
e2e_require Xvfb xdotool dbus-daemon python3
e2e_setup
export KESTRUNE_DRY_RUN=1

run() {  # run <arguments...>: the command's output in $out, $err, $code
  out=$(timeout 30 "$program" "$@" 2>"$work/command.err")
  code=$?
  err=$(cat "$work/command.err")
}
rule_day() { echo $((10#$(date -u -d "@$1" +%j) - 1)); }  # zero-based day of the year, UTC
rule_time() { date -u -d "@$1" +%H:%M:%S; }
requests() { grep -c '^dry-run: power off$' "$work/stdout"; }
has_request() { [ "$(requests)" -gt 0 ]; }

# Standard time is UTC, summer time an hour ahead. Summer time begins
# `seconds` from now (the rule counts in standard time) or ends then (in
# summer time).
summer_time_begins_in() {
  local at=$(($(date -u +%s) + $1))
  echo "KST0KDT-1,$(rule_day "$at")/$(rule_time "$at"),$(rule_day $((at + 86400)))/00:00:00"
}
summer_time_ends_in() {
  local at=$(($(date -u +%s) + $1))
  echo "KST0KDT-1,$(rule_day $((at - 86400)))/00:00:00,$(rule_day $((at + 3600)))/$(rule_time $((at + 3600)))"
}

# Armed for one minute just before the clock jumps: the request comes 60 s
# after arming.
countdown_across() {  # countdown_across <description> <TZ rule>
  export TZ=$2
  : >"$work/stdout"
  settings '[CB]\nRBFS=1\n[Set]\nSD=1\n'
  start_shown "$program"
  run --in 1 --no-warn
  local armed_at
  armed_at=$(date +%s.%N)
  check "$1: armed, exit 0" test "$code" -eq 0
  wait_for 75 has_request
  local elapsed
  elapsed=$(python3 -c "import sys; print(float(sys.argv[1]) - float(sys.argv[2]))" \
    "$(date +%s.%N)" "$armed_at")
  check "$1: the request 60 s after arming (came after $elapsed s)" \
    python3 -c "import sys; sys.exit(not 59.5 <= float(sys.argv[1]) <= 61.5)" "$elapsed"
  stop
}

countdown_across "summer time begins" "$(summer_time_begins_in 20)"
countdown_across "summer time ends" "$(summer_time_ends_in 20)"

# An hour from now the clock jumps to two hours from now: a moment between is
# refused at arming.
export TZ
TZ=$(summer_time_begins_in 3600)
settings '[CB]\nRBFS=1\n[Set]\nSD=1\n'
start_shown "$program"
gap=$(TZ=UTC date -d "@$(($(date -u +%s) + 3600 + 1800))" '+%Y-%m-%d %H:%M')
run --at "$gap"
check "a moment the clock jumps over is refused, exit 1" test "$code" -eq 1
check "with the text that says why" bash -c "grep -q 'daylight saving\|夏令时' <<<'$err$out'"
run --status --json
check "and nothing is armed" bash -c "grep -q '\"armed\": *false' <<<'$out'"
stop

e2e_finish
