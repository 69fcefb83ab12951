#!/usr/bin/env bash
# The real Kestrune.exe under Wine in dry-run mode, on a clock set from a
# file (KESTRUNE_TEST_CLOCK, honoured only in a dry run) that runs ten times
# the real pace: a clock stepped forward past an armed target, and countdowns
# and a moment across both changes of summer time in Europe/Berlin, without
# waiting for them.
# Usage: clock_zone_test.sh <windows build dir>   (scripts/windows/test.sh runs it)
set -euo pipefail
trap 'echo "FAILED: line $LINENO: $BASH_COMMAND" >&2' ERR

build=$(cd "$1" && pwd)
exe=$build/bin/Kestrune.exe
window_watch=$build/tests/windows/e2e/kestrune_window_watch.exe
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
# shellcheck source=scripts/windows/wine_session.sh
source "$root/scripts/windows/wine_session.sh"
# shellcheck source=tests/windows/e2e/program_lib.sh
source "$root/tests/windows/e2e/program_lib.sh"

new_prefix clock
program_folder clock
clock_file="$folder_unix/clock.txt"
KESTRUNE_TEST_CLOCK=$(winepath -w "$clock_file")
export KESTRUNE_TEST_CLOCK

set_clock() { printf '%s x%s' "$1" "$pace" >"$clock_file"; }
real_now() { date +%s.%N; }
# Clock seconds between two real moments.
clock_seconds() { python3 -c 'import sys; print(round((float(sys.argv[2]) - float(sys.argv[1])) * float(sys.argv[3]), 1))' "$1" "$2" "$pace"; }
within() { python3 -c 'import sys; sys.exit(not float(sys.argv[2]) <= float(sys.argv[1]) <= float(sys.argv[3]))' "$@"; }

# ---- a clock stepped forward past the target, the warning on ----
# At the real pace, so the short count the warning opens with is seen.
pace=1
export TZ=UTC
set_clock 2027-01-03T08:00:00Z
start_program
command --in 1 --warn
check_that "armed for a minute with the warning" test "$code" = 0
command --status --json
target=$(json_field target | tr -d '"')
# One to two seconds past the target (it is shown in whole seconds), as a
# clock stepped forward while armed lands: the warning opens with a second
# or two to count, and the request comes at its end.
step_to=$(date -u -d "$target 2 seconds" +%Y-%m-%dT%H:%M:%SZ)
rm -f "$work/warning-seen"
wine "$window_watch" TFormWarn "$(winepath -w "$dry_run_log")" "$(winepath -w "$work/warning-seen")" &
watch_pid=$!
sleep 1
set_clock "$step_to"
wait_for_requests 1 20 || true
# Long enough for a second request, had the stepped tick made one.
sleep 4
wait "$watch_pid" || true
check_that "one request after the step" test "$(requests)" = 1
read -r requests_then count_ms < <(tr -d '\r' <"$work/warning-seen" 2>/dev/null || echo "none 0")
check_that "after the warning had shown and counted ($requests_then request(s) then, $count_ms ms)" \
  test "$requests_then" = 0 -a "$count_ms" -ge 500
stop_program
pace=10

# ---- "in one minute" across the changes of summer time ----
export TZ=Europe/Berlin
countdown_across() {  # countdown_across <description> <clock 20 s before the change>
  set_clock "$2"
  start_program
  set_clock "$2"
  local before after
  before=$(real_now)
  command --in 1 --no-warn
  after=$(real_now)
  check_that "$1: armed" test "$code" = 0
  command --status --json
  echo "$1: armed until $(json_field target)"
  wait_for_requests 1 20
  local came
  came=$(real_now)
  # The arming fell between the command's start and its answer.
  local earliest latest
  earliest=$(clock_seconds "$after" "$came")
  latest=$(clock_seconds "$before" "$came")
  check_that "$1: the request 60 s after arming ($earliest to $latest s)" \
    within 60 "$(python3 -c "print($earliest - 1.5)")" "$(python3 -c "print($latest + 1.5)")"
  stop_program
}
countdown_across "summer time begins" 2027-03-28T00:59:40Z
countdown_across "summer time ends" 2027-10-31T00:59:40Z

# ---- a moment the clock jumps over ----
set_clock 2027-03-27T12:00:00Z
start_program
command --at "2027-03-28 02:30"
check_that "a moment in the spring gap is refused, exit 1" test "$code" = 1
check_that "with the text that says why ($err)" bash -c "grep -q '夏令时' <<<'$err'"
command --status --json
check_that "and nothing is armed" test "$(json_field armed)" = false
stop_program

if ((failures > 0)); then
  echo "clock and zone: $failures failure(s)" >&2
  exit 1
fi
echo "clock and zone: all passed"
