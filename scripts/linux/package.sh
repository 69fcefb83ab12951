#!/bin/bash
# Builds the Debian package of the Linux program, kestrune_<version>-<rev>_<arch>.deb,
# from a Release build, and prints its path.
#   KESTRUNE_DEB_BUILD_DIR  build directory (default: build/deb)
#
# The package is assembled by hand and closed with dpkg-deb rather than CPack:
# what lintian looks at (stripping, the gzipped manual and changelog, the
# copyright file, modes, root ownership, md5sums, Installed-Size) is then all in
# this one file in plain sight, instead of spread over CPack variables and
# work-arounds for their defaults, and the CMake files keep only install rules.
set -euo pipefail
umask 022

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${KESTRUNE_DEB_BUILD_DIR:-$root/build/deb}
debian=$root/data/linux/debian
cd "$root"

# The flags Debian builds its own packages with: hardening, and -O2 in place
# of Release's -O3, at which GCC 12 reports false -Wrestrict overlaps inside
# std::string and the warnings-as-errors build stops. Debug data would be
# stripped anyway.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export DEB_CXXFLAGS_MAINT_STRIP="-g"
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

options=(-DCMAKE_BUILD_TYPE=Release -DKESTRUNE_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr
         -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "-DCMAKE_CXX_FLAGS=$cxxflags"
         -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG
         "-DCMAKE_EXE_LINKER_FLAGS=$ldflags")
command -v ninja >/dev/null && options+=(-G Ninja)
if command -v ccache >/dev/null; then
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")}
fi
cmake -S "$root" -B "$build" "${options[@]}" >/dev/null
cmake --build "$build" --target kestrune --parallel "$(nproc)"

upstream=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
homepage=$(sed -n 's/^KESTRUNE_HOME_URL:STRING=//p' "$build/CMakeCache.txt")
version=$(dpkg-parsechangelog -l "$debian/changelog" -S Version)
if [ "${version%-*}" != "$upstream" ]; then
  echo "data/linux/debian/changelog is at $version but the project is at $upstream:" \
       "add a changelog entry for $upstream-1" >&2
  exit 1
fi
maintainer=$(dpkg-parsechangelog -l "$debian/changelog" -S Maintainer)
arch=$(dpkg --print-architecture)
# Every file dated by the changelog entry, so that two builds of one source
# give the same package.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$debian/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH

stage=$build/package
tree=$stage/root
rm -rf "$stage"
mkdir -p "$tree/DEBIAN"
DESTDIR=$tree cmake --install "$build" >/dev/null

# As dh_strip does for a program: symbols, the compiler's comment and notes out.
strip --remove-section=.comment --remove-section=.note "$tree/usr/bin/kestrune"
gzip -9n "$tree/usr/share/man/man1/kestrune.1"
install -D -m 644 "$debian/copyright" "$tree/usr/share/doc/kestrune/copyright"
gzip -9nc "$debian/changelog" >"$tree/usr/share/doc/kestrune/changelog.Debian.gz"
install -D -m 644 "$debian/lintian-overrides" "$tree/usr/share/lintian/overrides/kestrune"

# dpkg-shlibdeps wants to run from a source tree; a bare control file is enough.
mkdir -p "$stage/debian"
printf 'Source: kestrune\n\nPackage: kestrune\nArchitecture: any\n' >"$stage/debian/control"
shlibs=$(cd "$stage" && dpkg-shlibdeps -O -e"$tree/usr/bin/kestrune" | sed -n 's/^shlibs:Depends=//p')
if [ -z "$shlibs" ]; then
  echo "dpkg-shlibdeps found no library dependencies" >&2
  exit 1
fi

find "$tree" -type d -exec chmod 755 {} +
find "$tree" -type f -exec chmod 644 {} +
chmod 755 "$tree/usr/bin/kestrune"
# dpkg-gencontrol's count: each file's size rounded up to a KiB, one for each
# directory.
installed_size=$(cd "$tree" && find usr -printf '%y %s\n' |
  awk '{ total += ($1 == "f" || $1 == "l") ? int(($2 + 1023) / 1024) : 1 } END { print total }')

# Qt finds its X11 platform plugin at run time, so no library link shows it.
# The window's texts are Chinese, which without a CJK font draw as boxes.
cat >"$tree/DEBIAN/control" <<EOF
Package: kestrune
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $installed_size
Depends: $shlibs, qt6-qpa-plugins
Recommends: fonts-noto-cjk | fonts-wqy-microhei, qt6-translations-l10n
Section: utils
Priority: optional
Homepage: $homepage
Description: shutdown timer for the desktop, with a tray icon
 Kestrune shuts down, logs off, restarts, force-shuts-down, suspends or
 hibernates the computer at a chosen moment or after a number of minutes,
 optionally with a warning window for the last 30 seconds in which the action
 can be cancelled.
 .
 It lives in the system tray, can start at logon and re-arm itself every
 day. Power requests go to systemd-logind and log off to the desktop's
 session manager; --dry-run prints them instead.
EOF
(cd "$tree" && find usr -type f | LC_ALL=C sort | xargs md5sum) \
  >"$tree/DEBIAN/md5sums"
chmod 644 "$tree/DEBIAN/control" "$tree/DEBIAN/md5sums"
find "$tree" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +

deb=$build/kestrune_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$tree" "$deb" >/dev/null
echo "$deb"
