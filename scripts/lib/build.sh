# shellcheck shell=bash
# Builds with the presets of CMakePresets.json, in the build directories the
# docs and tests name. Source it from any script under scripts/.
#   build_linux [target...]          the Linux build (all targets when none are
#                                    given) in $linux_build: build/linux, or
#                                    $KESTRUNE_BUILD_DIR
#   build_linux_quietly [target...]  the same, showing the log only on failure
# linux_options holds further cmake options for the Linux build.
kestrune_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
linux_build=${KESTRUNE_BUILD_DIR:-$kestrune_root/build/linux}
linux_options=()

# build_configure <source> <preset> <build dir> [cmake option...]: configures
# with the preset of <source>/CMakePresets.json (<source> relative to the
# checkout), quiet unless it fails
build_configure() {
  local source=$kestrune_root/$1 preset=$2 dir=$3
  shift 3
  mkdir -p "$dir"
  # A directory made with another generator before the presets: start it anew.
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$dir/CMakeCache.txt"; then
    rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
  fi
  cmake -S "$source" --preset "$preset" -B "$dir" "$@" >"$dir/configure.log" 2>&1 || {
    cat "$dir/configure.log" >&2
    return 1
  }
}

build_linux() {
  local targets=()
  [ $# -eq 0 ] || targets=(--target "$@")
  build_configure . linux "$linux_build" "${linux_options[@]}" || return 1
  cmake --build "$linux_build" "${targets[@]}" --parallel "$(nproc)"
}

build_linux_quietly() {
  mkdir -p "$linux_build"
  build_linux "$@" >"$linux_build/build.log" 2>&1 || {
    tail -n 40 "$linux_build/build.log" >&2
    echo "the build failed; the whole log: $linux_build/build.log" >&2
    return 1
  }
}
