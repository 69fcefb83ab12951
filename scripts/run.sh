#!/usr/bin/env bash
# Builds the Linux program and starts it (on a virtual display when there is no
# display). Pass --dry-run to print power requests instead of sending them.
# Installs only what that needs; scripts/test.sh installs the rest.
set -euo pipefail
cd "$(dirname "$0")/.."
groups=(program)
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || groups+=(xvfb)
bash scripts/install-deps.sh "${groups[@]}"
exec bash scripts/linux/run.sh "$@"
