#!/usr/bin/env bash
# Builds the program and the whole native test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer (the sanitize preset) in a build directory of its
# own and runs every CTest test there: the core, the POSIX and reliability
# tests, the Qt front-end, the Linux back-ends and the whole program under Xvfb
# (whose shell scripts pass the sanitizer options on to it through the
# environment).
#
# Usage: scripts/reliability/sanitize.sh [extra ctest arguments]
# Prints:  SANITIZE tests=<n> failed=<n> (log: <ctest log>)
# KESTRUNE_SANITIZE_FRONTEND=none leaves the Qt front-end out;
# KESTRUNE_SANITIZE_FLAGS replaces the preset's -O1.
# The build stays in $KESTRUNE_RELIABILITY_DIR/sanitize-build (default
# build/reliability in the checkout), where run.sh finds the tools.
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/../lib/build.sh"
cd "$kestrune_root"

work=${KESTRUNE_RELIABILITY_DIR:-$PWD/build/reliability}
build="$work/sanitize-build"
mkdir -p "$work"

# Set before the build too: test discovery runs the test programs.
# Leak checking is on everywhere, Qt, fontconfig and D-Bus included: what they
# keep for the life of the process is still reachable at exit, so it is no
# leak. Strict string checks take strndup's argument for a C string, but
# strndup is also made for buffers without a terminating NUL, which is what
# libxkbcommon-x11 hands it (X atom names) as the program connects to X; our
# code has no strndup, so it is not checked.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1:intercept_strndup=0:check_initialization_order=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

started=$SECONDS
frontend=${KESTRUNE_SANITIZE_FRONTEND:-qt}
build_configure . sanitize "$build" -DKESTRUNE_FRONTEND="$frontend" \
  -DCMAKE_CXX_FLAGS="${KESTRUNE_SANITIZE_FLAGS:--O1}" || exit 2
echo "== sanitizer build ($frontend front-end) in $build"
cmake --build "$build" -j"$(nproc)" >"$work/sanitize-build.log" 2>&1 ||
  { tail -50 "$work/sanitize-build.log"; exit 2; }
echo "== built in $((SECONDS - started)) s"

echo "== ctest under ASan/UBSan"
started=$SECONDS
status=0
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@" >"$work/sanitize-ctest.log" 2>&1 ||
  status=$?
grep -E 'tests passed|tests failed|\((Failed|Subprocess aborted|SEGFAULT|Timeout|Skipped)\)' \
  "$work/sanitize-ctest.log" || true
echo "== tests ran in $((SECONDS - started)) s"

total=$(sed -nE 's/.* out of ([0-9]+)$/\1/p' "$work/sanitize-ctest.log" | tail -1)
failed=$(sed -nE 's/.*, ([0-9]+) tests failed out of.*/\1/p' "$work/sanitize-ctest.log" | tail -1)
echo "SANITIZE tests=${total:-0} failed=${failed:-unknown} (log: $work/sanitize-ctest.log)"
exit "$status"
