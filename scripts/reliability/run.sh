#!/usr/bin/env bash
# Runs every reliability check with bounded time and prints the figures:
#   fuzz      libFuzzer targets of the settings file and the date/time texts
#   sanitize  the whole native test suite under ASan/UBSan
#   stress    settings saved while being killed with SIGKILL, on a full disk and
#             to a read-only file
#   sweep     random schedules on a simulated clock against the scheduler's rules
#   races     20 copies of the Linux program started at once in one session
#   faults    the Linux power back-end against a faulty mock logind
#
# Usage: scripts/reliability/run.sh [--short|--long]
#   --short (default, for CI): fuzz 5 s per target, 100 kills, 10,000 schedules
#   --long: fuzz 600 s per target, 1,000 kills, 100,000 schedules
# Overrides: KESTRUNE_FUZZ_SECONDS, KESTRUNE_KILLS, KESTRUNE_SCHEDULES,
# KESTRUNE_SWEEP_SEED; work files in KESTRUNE_RELIABILITY_DIR (default
# <checkout>/build/reliability).
# Exits 1 when any check failed.
set -uo pipefail
cd "$(dirname "$0")/../.."

mode=short
case "${1:---short}" in
  --short) mode=short ;;
  --long) mode=long ;;
  *) echo "usage: $0 [--short|--long]" >&2; exit 2 ;;
esac
if [ "$mode" = long ]; then
  fuzz_seconds=${KESTRUNE_FUZZ_SECONDS:-600}
  kills=${KESTRUNE_KILLS:-1000}
  schedules=${KESTRUNE_SCHEDULES:-100000}
  sweep_seed=${KESTRUNE_SWEEP_SEED:-$(date +%s)}
else
  fuzz_seconds=${KESTRUNE_FUZZ_SECONDS:-5}
  kills=${KESTRUNE_KILLS:-100}
  schedules=${KESTRUNE_SCHEDULES:-10000}
  sweep_seed=${KESTRUNE_SWEEP_SEED:-20261215}
fi
export KESTRUNE_RELIABILITY_DIR=${KESTRUNE_RELIABILITY_DIR:-$PWD/build/reliability}
work=$KESTRUNE_RELIABILITY_DIR
mkdir -p "$work"
started=$(date +%s)

failed=()
figures=()
timings=()
# The figure lines of a step's log, each once.
collect() {  # collect LOG PATTERN
  while IFS= read -r line; do figures+=("$line"); done < <(grep -E "$2" "$1" | awk '!seen[$0]++')
}
step_started=0
begin() { step_started=$(date +%s); echo "=== $1"; }
took() { timings+=("$1: $(($(date +%s) - step_started)) s"); }

begin "fuzzing (${fuzz_seconds}s per target)"
scripts/reliability/fuzz.sh "$fuzz_seconds" 2>&1 | tee "$work/run-fuzz.log" || failed+=(fuzz)
collect "$work/run-fuzz.log" '^FUZZ |^    '
took fuzz

begin "native test suite under ASan/UBSan"
scripts/reliability/sanitize.sh 2>&1 | tee "$work/run-sanitize.log" || failed+=(sanitize)
collect "$work/run-sanitize.log" '^SANITIZE |^	[0-9]+ - '
took "sanitizer build and tests"

tools="$work/sanitize-build/tests/reliability/posix"
if [ -x "$tools/settings_stress" ] && [ -x "$tools/sweep/schedule_sweep" ]; then
  begin "settings stress ($kills kills, full disk, read-only)"
  "$tools/settings_stress" --kills "$kills" all 2>&1 | tee "$work/run-stress.log" ||
    failed+=(stress)
  collect "$work/run-stress.log" '^STRESS |^    '
  took stress

  begin "schedule sweep ($schedules schedules)"
  "$tools/sweep/schedule_sweep" --schedules "$schedules" --seed "$sweep_seed" 2>&1 |
    tee "$work/run-sweep.log" || failed+=(sweep)
  collect "$work/run-sweep.log" '^SWEEP |^VIOLATION |^    '
  took sweep
else
  echo "the reliability tools were not built; see $work/sanitize-build.log"
  failed+=(stress sweep)
fi

begin "single instance under races"
scripts/reliability/races.sh --rounds 2 2>&1 | tee "$work/run-races.log" || failed+=(races)
collect "$work/run-races.log" '^races: '
took races

begin "power back-end faults (mock logind)"
scripts/reliability/backend_faults.sh 2>&1 | tee "$work/run-faults.log" || failed+=(faults)
collect "$work/run-faults.log" '^backend faults: '
took faults

echo
echo "=== reliability figures ($mode form, $(($(date +%s) - started)) s)"
printf '%s\n' "${figures[@]}"
echo "time taken: $(IFS=,; echo "${timings[*]}" | sed 's/,/, /g')"
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "all reliability checks passed"
