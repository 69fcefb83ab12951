#!/bin/bash
# Builds the program and starts it. Power requests are only printed unless
# --real is given: a test run should not switch this machine off.
#   scripts/linux/run.sh [--real] [program arguments, e.g. au]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${KESTRUNE_BUILD_DIR:-$root/build/linux}
real=0
arguments=()
for argument in "$@"; do
  if [ "$argument" = --real ]; then real=1; else arguments+=("$argument"); fi
done

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target kestrune --parallel "$(nproc)"

if [ $real = 1 ]; then
  exec "$build/kestrune" "${arguments[@]}"
fi
exec "$build/kestrune" --dry-run "${arguments[@]}"
