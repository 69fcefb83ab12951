#!/bin/bash
# Builds everything for Linux with warnings as errors and runs every test.
#   KESTRUNE_BUILD_DIR  build directory (default: build/linux)
#   KESTRUNE_SANITIZE=1 build with AddressSanitizer and UBSan instead
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${KESTRUNE_BUILD_DIR:-$root/build/linux}
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
if [ "${KESTRUNE_SANITIZE:-0}" = 1 ]; then
  build=${KESTRUNE_BUILD_DIR:-$root/build/linux-sanitize}
  options+=(-DKESTRUNE_SANITIZE=ON)
  # Qt, fontconfig and D-Bus keep caches for the life of the process.
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
fi

cmake -S "$root" -B "$build" "${generator[@]}" "${options[@]}"
cmake --build "$build" --parallel "$(nproc)"
# Widget tests use Qt's offscreen platform; the end-to-end test brings its own Xvfb.
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
