#!/usr/bin/env bash
# The real Kestrune.exe under Wine in dry-run mode, armed to act when a
# program ends: a process by its id, two processes of one name, each a probe
# that runs while a file of the test's is there, `--when-exits`, and the
# window's own condition choice worked as a user would.
# Usage: condition_test.sh <windows build dir>   (scripts/windows/test.sh runs it)
set -euo pipefail
trap 'echo "FAILED: line $LINENO: $BASH_COMMAND" >&2' ERR

build=$(cd "$1" && pwd)
exe=$build/bin/Kestrune.exe
probe=$build/tests/windows/services/kestrune_process_probe.exe
click=$build/tests/windows/e2e/kestrune_window_click.exe
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
# shellcheck source=scripts/windows/wine_session.sh
source "$root/scripts/windows/wine_session.sh"
# shellcheck source=tests/windows/e2e/program_lib.sh
source "$root/tests/windows/e2e/program_lib.sh"

new_prefix conditions
program_folder conditions

probe_count=0
# start_probe <exe>: runs it until end_probe; its Windows process id in $probe_id.
start_probe() {
  probe_count=$((probe_count + 1))
  local flag="$work/probe-$probe_count.run" pid_file="$work/probe-$probe_count.pid"
  : >"$flag"
  wine "$1" --while "$(winepath -w "$flag")" "$(winepath -w "$pid_file")" >/dev/null 2>&1 &
  for _ in $(seq 200); do
    [[ -s $pid_file ]] && break
    sleep 0.05
  done
  probe_id=$(cat "$pid_file")
}
end_probe() { rm -f "$work/probe-$1.run"; }
ended_at() { date +%s.%N; }
seconds_since() { python3 -c 'import sys, time; print(round(time.time() - float(sys.argv[1]), 2))' "$1"; }

# start_armed_for <program>: the program started from the logon list with a
# stored plan that waits for <program> to end, which that start arms.
start_armed_for() {
  program_ini="[CB]\r\nRBFS=1\r\nCBCF=1\r\n[Set]\r\nSD=1\r\nCondition=1\r\nWaitFor=1\r\nProgram=$1\r\n"
  start_program au
  unset program_ini
  for _ in $(seq 100); do
    command --status --json
    [ "$(json_field armed)" = true ] && break
    sleep 0.1
  done
  check_that "the start from the logon list arms the wait for $1" test "$(json_field armed)" = true
}

# ---- a process by its id ----
start_probe "$probe"
start_armed_for "$probe_id"
sleep 1
check_that "no request while it runs" test "$(requests)" = 0
end_probe "$probe_count"
ended=$(ended_at)
wait_for_requests 1 10 || true
check_that "one request once it has ended ($(seconds_since "$ended") s after)" test "$(requests)" = 1
stop_program

# ---- every process of a name ----
cp "$probe" "$folder_unix/kestrune-render.exe"
start_probe "$folder_unix/kestrune-render.exe"
first=$probe_count
start_probe "$folder_unix/kestrune-render.exe"
second=$probe_count
start_armed_for kestrune-render
end_probe "$first"
# The process list is looked at once a second.
sleep 3
check_that "no request while one of the two runs" test "$(requests)" = 0
end_probe "$second"
ended=$(ended_at)
wait_for_requests 1 10 || true
check_that "one request once both have ended ($(seconds_since "$ended") s after)" test "$(requests)" = 1
stop_program

# ---- armed from the command line ----
start_program
start_probe "$probe"
command --when-exits "$probe_id"
check_that "--when-exits $probe_id arms the running program" test "$code" = 0
command --status --json
check_that "whose status says so" test "$(json_field armed)" = true
sleep 1
check_that "no request while it runs" test "$(requests)" = 0
end_probe "$probe_count"
ended=$(ended_at)
wait_for_requests 1 10 || true
check_that "one request once it has ended ($(seconds_since "$ended") s after)" test "$(requests)" = 1
stop_program

# ---- chosen in the window ----
# The window's third timing choice, its program box ticked, the name typed
# and Start pressed, each through the control's own window.
start_probe "$folder_unix/kestrune-render.exe"
start_program
wine "$click" RBCondition CBWaitProgram EDProgram=kestrune-render BTNStart >/dev/null 2>&1 ||
  fail "the window could not be worked"
for _ in $(seq 100); do
  command --status --json
  [ "$(json_field armed)" = true ] && break
  sleep 0.1
done
check_that "Start in condition mode arms the wait for kestrune-render" test "$(json_field armed)" = true
ini_has() { tr -d '\r' <"$folder_unix/Kestrune.ini" | grep -qx "$1"; }
check_that "the settings file as after those clicks" \
  eval 'ini_has Condition=1 && ini_has WaitFor=1 && ini_has Program=kestrune-render'
sleep 1
check_that "no request while it runs" test "$(requests)" = 0
end_probe "$probe_count"
ended=$(ended_at)
wait_for_requests 1 10 || true
after=$(seconds_since "$ended")
# Seconds more, in which a second request of the same plan would come.
sleep 3
check_that "exactly one request once it has ended ($after s after)" test "$(requests)" = 1
stop_program

if ((failures > 0)); then
  echo "conditions: $failures failure(s)" >&2
  exit 1
fi
echo "conditions: all passed"
