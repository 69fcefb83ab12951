#!/bin/bash
# Builds the Debian package, checks it with lintian (errors fail), then installs
# it with apt, as a user would, into a throwaway copy-on-write layer (overlayfs
# + chroot) over a root file system that is never written: by default this
# machine's own root; with KESTRUNE_PACKAGE_TEST_ROOT=clean a minimal Debian
# holding only the package's dependencies (made once with mmdebstrap from the
# archive, about 4 minutes, and kept in the build directory), which shows that
# the declared dependencies are enough. Checks that the program runs from PATH
# and that the desktop finds its entry, metainfo and icons; then removes and
# purges it and checks that nothing it brought is left. The mounts need root
# (sudo).
set -euo pipefail
start=$SECONDS
root=$(cd "$(dirname "$0")/../.." && pwd)

fail() {
  echo "package test: $*" >&2
  exit 1
}

# Run again as root for the install part (KESTRUNE_PACKAGE_TEST_DEB set) by a
# caller who is not: the build tree stays the caller's.
deb=${KESTRUNE_PACKAGE_TEST_DEB:-}
if [ -z "$deb" ]; then
  deb=$(bash "$root/scripts/linux/package.sh" | tail -n 1)
  [ -f "$deb" ] || fail "package.sh made no package"
  echo "== lintian $(basename "$deb")"
  lintian --fail-on error --display-info --pedantic "$deb" || fail "lintian reports errors"
  if [ "$(id -u)" -ne 0 ]; then
    exec sudo env KESTRUNE_PACKAGE_TEST_DEB="$deb" \
      KESTRUNE_PACKAGE_TEST_ROOT="${KESTRUNE_PACKAGE_TEST_ROOT:-host}" bash "$0"
  fi
fi
upstream=$(dpkg-deb -f "$deb" Version)
upstream=${upstream%-*}

lower=/
if [ "${KESTRUNE_PACKAGE_TEST_ROOT:-host}" = clean ]; then
  # Remade whenever the dependencies change; the line records which it holds.
  lower=$(dirname "$deb")/clean-root
  depends=$(dpkg-deb -f "$deb" Depends | sed 's/([^)]*)//g; s/ //g')
  if [ "$(cat "$lower.depends" 2>/dev/null)" != "$depends" ]; then
    echo "== a minimal Debian with $depends"
    command -v mmdebstrap >/dev/null || fail "the clean root needs mmdebstrap"
    rm -rf --one-file-system "$lower" "$lower.depends"
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    mmdebstrap --quiet --mode=root --variant=apt --include="$depends" "$suite" "$lower" ||
      fail "mmdebstrap could not make the clean root"
    echo "$depends" >"$lower.depends"
  fi
elif dpkg-query -W -f='${Status}' kestrune 2>/dev/null | grep -q ' installed'; then
  # What is left after the purge is told from what the host already has.
  fail "kestrune is installed on this machine; remove it to run the install test"
fi

layer=$(mktemp -d /tmp/kestrune-package-test.XXXXXX)
merged=$layer/merged
mounts=()
cleanup() {
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount "${mounts[i]}" 2>/dev/null || umount --lazy "${mounts[i]}" || true
  done
  # Never through a mount that is still there: that would reach the host's /dev.
  rm -rf --one-file-system "$layer"
}
trap cleanup EXIT
mkdir "$layer/upper" "$layer/work" "$merged"
mount -t overlay kestrune-package-test \
  -o "lowerdir=$lower,upperdir=$layer/upper,workdir=$layer/work" "$merged"
mounts+=("$merged")
for fs in proc dev dev/pts sys; do
  mount --bind "/$fs" "$merged/$fs"
  mounts+=("$merged/$fs")
done

in_root() { chroot "$merged" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 "$@"; }

# What the layer holds before and after, as "type path" lines; directories only
# copied up from the lower root do not count.
layer_entries() {
  (cd "$layer/upper" && find . -mindepth 1 -printf '%y %P\n') | LC_ALL=C sort
}
# Package state, logs and the caches the desktop's triggers rebuild.
state='^. (var/lib/(dpkg|apt|ucf)|var/cache/(apt|man|debconf)|var/log|etc/ld\.so\.cache$|usr/share/icons/hicolor/icon-theme\.cache$|usr/share/applications/mimeinfo\.cache$|usr/share/mime/)'

mkdir "$merged/kestrune-package-test"
cp "$deb" "$merged/kestrune-package-test/"
before=$(layer_entries)

echo "== apt-get install ./$(basename "$deb") (in the layer)"
install_start=$SECONDS
in_root sh -c "cd /kestrune-package-test && DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -q ./$(basename "$deb")" >"$layer/apt.log" 2>&1 ||
  { cat "$layer/apt.log"; fail "apt-get install failed"; }
echo "installed in $((SECONDS - install_start)) s"
files=$(in_root dpkg -L kestrune)

# From PATH, with no display. In dry-run all the same: were the option ever
# ignored, the program that started instead could send no power request.
where=$(in_root sh -c 'command -v kestrune') || fail "kestrune is not on PATH"
shown=$(in_root env KESTRUNE_DRY_RUN=1 kestrune --version) ||
  fail "kestrune --version failed"
[ "$shown" = "Kestrune $upstream" ] || fail "kestrune --version says '$shown', not 'Kestrune $upstream'"
echo "$where --version: $shown"

# Where the desktop looks: the entry under applications, valid, starting a
# program on PATH and naming an icon the hicolor theme has in every size
# shipped, each drawn at the size of its folder.
entry=$merged/usr/share/applications/kestrune.desktop
[ -f "$entry" ] || fail "no /usr/share/applications/kestrune.desktop"
desktop-file-validate "$entry" || fail "the installed desktop entry is not valid"
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
in_root sh -c "command -v '$exec_program'" >/dev/null ||
  fail "the desktop entry starts '$exec_program', which is not on PATH"
icon=$(sed -n 's/^Icon=//p' "$entry")
icons=$(grep "^/usr/share/icons/hicolor/[0-9]*x[0-9]*/apps/$icon\.png$" <<<"$files") ||
  fail "no hicolor icon named '$icon'"
# shellcheck disable=SC2086 # one path a line, no blanks in them
python3 - "$merged" $icons <<'EOF' || fail "an icon's size does not match its folder"
import struct, sys
merged, paths = sys.argv[1], sys.argv[2:]
bad = False
for path in paths:
    with open(merged + path, "rb") as png:
        header = png.read(24)
    size = "%dx%d" % struct.unpack(">II", header[16:24])
    if header[:8] != b"\x89PNG\r\n\x1a\n" or size != path.split("/")[5]:
        print(f"{path}: {size}", file=sys.stderr)
        bad = True
sys.exit(bad)
EOF

# The software centre's view: one valid metainfo file, named after its id,
# whose launchable is the entry above.
metainfo=$(grep '^/usr/share/metainfo/.*\.metainfo\.xml$' <<<"$files") ||
  fail "no metainfo under /usr/share/metainfo"
appstreamcli validate --no-net "$merged$metainfo" >/dev/null ||
  { appstreamcli validate --no-net "$merged$metainfo"; fail "the installed metainfo is not valid"; }
component=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$merged$metainfo")
[ "$(basename "$metainfo")" = "$component.metainfo.xml" ] ||
  fail "$metainfo does not carry the name of its id $component"
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$merged$metainfo")
[ -f "$merged/usr/share/applications/$launchable" ] ||
  fail "the metainfo launches $launchable, which is not installed"
in_root man -w kestrune >/dev/null 2>&1 || ! in_root sh -c 'command -v man' >/dev/null ||
  fail "man finds no page for kestrune"

echo "== apt-get remove, then purge"
in_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q kestrune >>"$layer/apt.log" 2>&1 ||
  { cat "$layer/apt.log"; fail "apt-get remove failed"; }
left=$(while read -r path; do
  # Folders the root had before (/usr/bin, ...) stay, as they must.
  if [ -e "$merged$path" ] && ! { [ -d "$merged$path" ] && [ -d "$lower$path" ]; }; then echo "$path"; fi
done <<<"$files")
[ -z "$left" ] || fail "left after apt-get remove:"$'\n'"$left"
# With no configuration files, removing already forgets the package; purge
# whatever dpkg still keeps of it.
if in_root dpkg-query -W kestrune >/dev/null 2>&1; then
  in_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q kestrune >>"$layer/apt.log" 2>&1 ||
    { cat "$layer/apt.log"; fail "apt-get purge failed"; }
fi
! in_root dpkg-query -W kestrune >/dev/null 2>&1 || fail "dpkg still knows kestrune after the purge"

# Anything new in the layer that is neither package state nor a rebuilt cache
# is a leftover; an entry the lower root lacks is one even if it is a folder.
left=$(comm -13 <(echo "$before") <(layer_entries) | { grep -Ev "$state" || true; } |
  while read -r type path; do
    if [ "$type" = d ] && [ -d "$lower/$path" ]; then continue; fi
    echo "$type /$path"
  done)
[ -z "$left" ] || fail "left in the root after apt-get purge:"$'\n'"$left"

echo "package test passed in $((SECONDS - start)) s"
