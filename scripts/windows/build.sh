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

# shellcheck source=scripts/lib/build.sh
source "$root/scripts/lib/build.sh"
build_configure . windows "$build"
cmake --build "$build" --target "${targets[@]}" --parallel "$(nproc)"

exe=$build/bin/Kestrune.exe
size=$(stat -c %s "$exe")
echo "Kestrune.exe: $exe ($size bytes)"
