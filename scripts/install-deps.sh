#!/usr/bin/env bash
# Installs the Debian packages a task needs, only those missing.
#   scripts/install-deps.sh [GROUP...]    (no group: every group)
#     program     build and run the Linux program
#     xvfb        start it where there is no display: virtual display, tray,
#                 screenshot
#     tests       the native tests, the whole-program tests and the scripts
#                 they drive (mock logind, Chinese locale and fonts)
#     benchmark   the benchmarks' window probe, the Chinese locale they
#                 measure in and KShutdown, the peer measured alongside (with
#                 program and xvfb; windows for Wine)
#     reliability fuzzing and the sanitizers (clang, its runtime)
#     windows     cross-building the Windows program, running it under Wine,
#                 packing and signing it
#     format      the C++ format check
#     package     building, checking and installing the Linux package
#     desktops    the whole-program tests under real window managers (openbox,
#                 xfwm4) and Wayland compositors (sway with waybar, and mutter,
#                 GNOME's, headless)
set -euo pipefail

declare -A group=(
  [program]="cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
             libgl-dev libx11-dev libxext-dev libxcb-screensaver0-dev fonts-noto-cjk
             qt6-translations-l10n qt6-wayland qt6-wayland-dev qt6-wayland-dev-tools qt6-base-private-dev libwayland-dev
             wayland-protocols plasma-wayland-protocols"
  [xvfb]="xvfb dbus xdotool imagemagick trayer"
  [tests]="googletest libgtest-dev libgmock-dev xvfb dbus dbus-x11 xdotool x11-utils imagemagick
           trayer python3-dbusmock desktop-file-utils locales make
           at-spi2-core python3-pyatspi gir1.2-atspi-2.0"
  [benchmark]="libxdamage-dev libx11-dev locales kshutdown python3-dbusmock dbus"
  [reliability]="clang libclang-rt-14-dev"
  [windows]="g++-mingw-w64-x86-64 wine64 wine nsis osslsigncode openssl"
  [format]="clang-format-14"
  [package]="dpkg-dev lintian appstream mmdebstrap"
  [desktops]="openbox xfwm4 xterm x11-utils xvfb trayer imagemagick dbus xdotool
              sway waybar foot grim wtype qt6-wayland python3-dbusmock at-spi2-core
              python3-pyatspi gir1.2-atspi-2.0 mutter"
)

chosen=("$@")
[ $# -gt 0 ] || chosen=(program xvfb tests benchmark reliability windows format package desktops)
packages=()
for name in "${chosen[@]}"; do
  [ -n "${group[$name]:-}" ] || { echo "install-deps: no group \"$name\"" >&2; exit 2; }
  # shellcheck disable=SC2206  # the lists are plain package names
  packages+=(${group[$name]})
done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
