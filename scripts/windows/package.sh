#!/usr/bin/env bash
# Builds what a Windows user downloads, next to each other in <build>/package/:
#   Kestrune-<version>-win64-setup.exe  per-user installer (NSIS, no administrator)
#   Kestrune-<version>-win64.zip        the bare Kestrune.exe, for portable use
#
# The build directory is build-windows/ at the top of the tree, or
# $KESTRUNE_WINDOWS_BUILD. Needs makensis (Debian package nsis).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${KESTRUNE_WINDOWS_BUILD:-$root/build-windows}
"$root/scripts/windows/build.sh" >/dev/null

version=$(sed -n 's/^project(Kestrune VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
out=$build/package
rm -rf "$out"
mkdir -p "$out/zip"

makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DEXE="$build/bin/Kestrune.exe" \
  -DOUTFILE="$out/Kestrune-$version-win64-setup.exe" "$root/data/windows/kestrune.nsi"

cp "$build/bin/Kestrune.exe" "$out/zip/"
(cd "$out/zip" && cmake -E tar cf "$out/Kestrune-$version-win64.zip" --format=zip Kestrune.exe)
rm -rf "$out/zip"

ls -l "$out"
