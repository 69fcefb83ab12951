#!/usr/bin/env bash
# Builds what a Windows user downloads, next to each other in <build>/package/:
#   Kestrune-<version>-win64-setup.exe  per-user installer (NSIS, no administrator); with
#                                       /ALLUSERS a machine-wide one (elevated)
#   Kestrune-<version>-win64.zip        the bare Kestrune.exe, for portable use
#
# With a certificate in the environment (see scripts/windows/sign.sh:
# KESTRUNE_SIGN_PKCS12, or KESTRUNE_SIGN_CERT and KESTRUNE_SIGN_KEY, with
# KESTRUNE_SIGN_PASSWORD and KESTRUNE_SIGN_TIMESTAMP), Kestrune.exe is signed
# before it is packed, the uninstaller while makensis writes it, and the
# setup last; without one they stay unsigned, and the script says so.
#
# The build directory is build-windows/ at the top of the tree, or
# $KESTRUNE_WINDOWS_BUILD. Needs makensis (Debian package nsis), and
# osslsigncode for signing.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${KESTRUNE_WINDOWS_BUILD:-$root/build-windows}
sign=$root/scripts/windows/sign.sh
signing=yes
"$sign" --check || {
  status=$?
  ((status == 1)) || exit "$status"
  signing=
}
"$root/scripts/windows/build.sh" >/dev/null

version=$(sed -n 's/^project(Kestrune VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
out=$build/package
rm -rf "$out"
mkdir -p "$out/zip"

# The build's own exe stays as the linker left it; the packages get a copy.
exe=$out/zip/Kestrune.exe
cp "$build/bin/Kestrune.exe" "$exe"
nsis_signing=()
if [[ -n $signing ]]; then
  "$sign" "$exe"
  nsis_signing=(-DSIGN="$sign")
fi

setup=$out/Kestrune-$version-win64-setup.exe
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DEXE="$exe" "${nsis_signing[@]}" \
  -DOUTFILE="$setup" "$root/data/windows/kestrune.nsi"
if [[ -n $signing ]]; then
  "$sign" "$setup"
else
  echo "package: no signing certificate given (KESTRUNE_SIGN_PKCS12, or KESTRUNE_SIGN_CERT and" \
    "KESTRUNE_SIGN_KEY): Kestrune.exe, the uninstaller and the setup are unsigned" >&2
fi

(cd "$out/zip" && cmake -E tar cf "$out/Kestrune-$version-win64.zip" --format=zip Kestrune.exe)
rm -rf "$out/zip"

ls -l "$out"
