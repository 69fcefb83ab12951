#!/bin/bash
# Builds everything for Linux with warnings as errors (the linux preset) and
# runs every test. KESTRUNE_BUILD_DIR replaces the build directory
# (build/linux). The same tests under ASan and UBSan:
# scripts/reliability/sanitize.sh.
set -euo pipefail

# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/../lib/build.sh"
build_linux
# Widget tests use Qt's offscreen platform; the whole-program tests bring their
# own Xvfb.
QT_QPA_PLATFORM=offscreen ctest --test-dir "$linux_build" --output-on-failure --parallel "$(nproc)"
