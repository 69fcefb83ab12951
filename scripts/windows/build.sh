#!/usr/bin/env bash
# Cross-builds Kestrune.exe for 64-bit Windows with MinGW-w64 and says where
# it lands.
#
#   scripts/windows/build.sh            # Kestrune.exe only
#   scripts/windows/build.sh --all      # and every test program
#
# The build directory is build-windows/ at the top of the tree, or
# $KESTRUNE_WINDOWS_BUILD.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${KESTRUNE_WINDOWS_BUILD:-$root/build-windows}
targets=(Kestrune)
if [[ ${1:-} == --all ]]; then
  targets=(all)
fi

generator=()
if command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S "$root" -B "$build" "${generator[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DKESTRUNE_FRONTEND=win32 >/dev/null
fi
cmake --build "$build" --target "${targets[@]}" -j "$(nproc)"

exe=$build/bin/Kestrune.exe
size=$(stat -c %s "$exe")
echo "Kestrune.exe: $exe ($size bytes)"
