#!/usr/bin/env bash
# Builds the native core and all its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (KESTRUNE_SANITIZE=ON) in a build directory of its
# own and runs the whole CTest suite there, reliability smoke runs included.
#
# Usage: scripts/reliability/sanitize.sh [extra ctest arguments]
# Prints:  SANITIZE tests=<n> failed=<n>
# The build stays in $KESTRUNE_RELIABILITY_DIR/sanitize-build (default
# ${TMPDIR:-/tmp}/kestrune-reliability), where run.sh finds the tools.
set -euo pipefail
cd "$(dirname "$0")/../.."

work=${KESTRUNE_RELIABILITY_DIR:-${TMPDIR:-/tmp}/kestrune-reliability}
build="$work/sanitize-build"
mkdir -p "$work"

echo "== sanitizer build in $build"
# Debug (-g, assertions on) with light optimisation: the sanitizers see through
# -O1, and the template-heavy test code builds far faster than at -O2.
cmake -S . -B "$build" -DKESTRUNE_SANITIZE=ON -DKESTRUNE_FRONTEND=none \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="${KESTRUNE_SANITIZE_FLAGS:--O1}" \
  >"$work/sanitize-configure.log" 2>&1 ||
  { cat "$work/sanitize-configure.log"; exit 2; }
cmake --build "$build" -j"$(nproc)" >"$work/sanitize-build.log" 2>&1 ||
  { tail -50 "$work/sanitize-build.log"; exit 2; }

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

echo "== ctest under ASan/UBSan"
status=0
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@" >"$work/sanitize-ctest.log" 2>&1 ||
  status=$?
grep -E 'tests passed|tests failed|\(Failed\)|\(Subprocess aborted\)|\(SEGFAULT\)|\(Timeout\)' \
  "$work/sanitize-ctest.log" || true

total=$(sed -nE 's/.* out of ([0-9]+)$/\1/p' "$work/sanitize-ctest.log" | tail -1)
failed=$(sed -nE 's/.*, ([0-9]+) tests failed out of.*/\1/p' "$work/sanitize-ctest.log" | tail -1)
echo "SANITIZE tests=${total:-0} failed=${failed:-unknown} (log: $work/sanitize-ctest.log)"
exit "$status"
