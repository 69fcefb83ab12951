#!/usr/bin/env bash
# Builds and runs every test: the portable core, then the Linux program's tests,
# then the Windows program's (cross-built, run under Wine).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=${KESTRUNE_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"

for platform in linux windows; do
  if [ -x "scripts/$platform/test.sh" ] || [ -f "scripts/$platform/test.sh" ]; then
    echo "== $platform program tests =="
    bash "scripts/$platform/test.sh"
  fi
done
