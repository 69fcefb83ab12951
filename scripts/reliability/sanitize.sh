#!/usr/bin/env bash
# Builds the program and the whole native test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer (KESTRUNE_SANITIZE=ON) in a build directory of its
# own and runs every CTest test there: the core, the POSIX and reliability
# tests and, when Qt 6 is installed, the Qt front-end, the Linux back-ends and
# the whole program under Xvfb (whose shell scripts pass the sanitizer options
# on to it through the environment).
#
# Usage: scripts/reliability/sanitize.sh [extra ctest arguments]
# Prints:  SANITIZE tests=<n> failed=<n> (log: <ctest log>)
# KESTRUNE_SANITIZE_FRONTEND=qt|none overrides the choice of front-end.
# The build stays in $KESTRUNE_RELIABILITY_DIR/sanitize-build (default
# ${TMPDIR:-/tmp}/kestrune-reliability), where run.sh finds the tools.
set -euo pipefail
cd "$(dirname "$0")/../.."
here=$PWD

work=${KESTRUNE_RELIABILITY_DIR:-${TMPDIR:-/tmp}/kestrune-reliability}
build="$work/sanitize-build"
mkdir -p "$work"

frontend=${KESTRUNE_SANITIZE_FRONTEND:-}
if [ -z "$frontend" ]; then
  if pkg-config --exists Qt6Widgets Qt6DBus Qt6Test 2>/dev/null; then
    frontend=qt
  else
    frontend=none
    echo "== Qt 6 (qt6-base-dev) is not installed: the core and POSIX tests only"
  fi
fi

# Set before the build too: test discovery runs the test programs.
# Leak checking stays on; lsan.supp names only the libraries that keep caches
# for the life of the process (see there).
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/scripts/reliability/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)

echo "== sanitizer build ($frontend front-end) in $build"
started=$SECONDS
# Debug (-g, assertions on) with light optimisation: the sanitizers see through
# -O1, and the template-heavy test code builds far faster than at -O2.
cmake -S . -B "$build" "${generator[@]}" -DKESTRUNE_SANITIZE=ON -DKESTRUNE_FRONTEND="$frontend" \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="${KESTRUNE_SANITIZE_FLAGS:--O1}" \
  >"$work/sanitize-configure.log" 2>&1 ||
  { cat "$work/sanitize-configure.log"; exit 2; }
cmake --build "$build" -j"$(nproc)" >"$work/sanitize-build.log" 2>&1 ||
  { tail -50 "$work/sanitize-build.log"; exit 2; }
echo "== built in $((SECONDS - started)) s"

echo "== ctest under ASan/UBSan"
started=$SECONDS
status=0
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@" >"$work/sanitize-ctest.log" 2>&1 ||
  status=$?
grep -E 'tests passed|tests failed|\(Failed\)|\(Subprocess aborted\)|\(SEGFAULT\)|\(Timeout\)' \
  "$work/sanitize-ctest.log" || true
echo "== tests ran in $((SECONDS - started)) s"

total=$(sed -nE 's/.* out of ([0-9]+)$/\1/p' "$work/sanitize-ctest.log" | tail -1)
failed=$(sed -nE 's/.*, ([0-9]+) tests failed out of.*/\1/p' "$work/sanitize-ctest.log" | tail -1)
echo "SANITIZE tests=${total:-0} failed=${failed:-unknown} (log: $work/sanitize-ctest.log)"
exit "$status"
