#!/usr/bin/env bash
# The real Kestrune.exe under Wine in dry-run mode, armed to act when a
# program ends: a child process by its id, then two processes of one name,
# each a probe that runs while a file of the test's is there.
# Usage: condition_test.sh <windows build dir>   (scripts/windows/test.sh runs it)
set -euo pipefail
trap 'echo "FAILED: line $LINENO: $BASH_COMMAND" >&2' ERR

build=$(cd "$1" && pwd)
exe=$build/bin/Kestrune.exe
probe=$build/tests/windows/services/kestrune_process_probe.exe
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

# ---- a process by its id ----
start_program
start_probe "$probe"
command --when-exits "$probe_id"
check_that "armed for the end of process $probe_id" test "$code" = 0
command --status --json
check_that "the status says armed" test "$(json_field armed)" = true
sleep 2
check_that "no request while it runs" test "$(requests)" = 0
end_probe 1
ended=$(ended_at)
wait_for_requests 1 10 || true
check_that "one request once it has ended ($(seconds_since "$ended") s after)" test "$(requests)" = 1
stop_program

# ---- every process of a name ----
cp "$probe" "$folder_unix/kestrune-render.exe"
start_program
start_probe "$folder_unix/kestrune-render.exe"
first=$probe_count
start_probe "$folder_unix/kestrune-render.exe"
second=$probe_count
command --when-exits kestrune-render
check_that "armed for the end of kestrune-render" test "$code" = 0
end_probe "$first"
# The process list is looked at once a second.
sleep 3
check_that "no request while one of the two runs" test "$(requests)" = 0
end_probe "$second"
ended=$(ended_at)
wait_for_requests 1 10 || true
check_that "one request once both have ended ($(seconds_since "$ended") s after)" test "$(requests)" = 1
stop_program

if ((failures > 0)); then
  echo "conditions: $failures failure(s)" >&2
  exit 1
fi
echo "conditions: all passed"
