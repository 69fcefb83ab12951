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
# KESTRUNE_SANITIZE_FRONTEND=qt|none chooses the front-end (default: qt when
# CMake finds Qt 6, otherwise none).
# The build stays in $KESTRUNE_RELIABILITY_DIR/sanitize-build (default
# build/reliability in the checkout), where run.sh finds the tools.
set -euo pipefail
cd "$(dirname "$0")/../.."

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

# Ninja for a new build directory; one made before keeps its generator.
generator=()
[ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null && generator=(-G Ninja)
configure() {  # configure FRONTEND
  # Debug (-g, assertions on) with light optimisation: the sanitizers see
  # through -O1, and the template-heavy test code builds far faster than at -O2.
  cmake -S . -B "$build" "${generator[@]}" -DKESTRUNE_SANITIZE=ON -DKESTRUNE_FRONTEND="$1" \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="${KESTRUNE_SANITIZE_FLAGS:--O1}" \
    >"$work/sanitize-configure.log" 2>&1
}

# The Qt front-end whenever CMake finds Qt 6; without it, the rest.
started=$SECONDS
frontend=${KESTRUNE_SANITIZE_FRONTEND:-qt}
if ! configure "$frontend"; then
  if [ -z "${KESTRUNE_SANITIZE_FRONTEND:-}" ] &&
    grep -q 'provided by "Qt6"' "$work/sanitize-configure.log"; then
    echo "== Qt 6 (qt6-base-dev) is not installed: no Qt front-end and no Linux program tests"
    frontend=none
    configure "$frontend" || { cat "$work/sanitize-configure.log"; exit 2; }
  else
    cat "$work/sanitize-configure.log"
    exit 2
  fi
fi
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
