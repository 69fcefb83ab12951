#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkg-config googletest libgtest-dev libgmock-dev
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libxext-dev libx11-dev
  g++-mingw-w64-x86-64 wine64 wine xvfb xdotool x11-utils imagemagick trayer
  dbus dbus-x11 python3-dbusmock fonts-noto-cjk desktop-file-utils locales
  clang libclang-rt-14-dev dpkg-dev lintian appstream mmdebstrap nsis
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
