#!/usr/bin/env bash
# Builds the Linux program and starts it (on a virtual display when there is no
# display). Pass --dry-run to print power requests instead of sending them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
if [ -f scripts/linux/run.sh ]; then
  exec bash scripts/linux/run.sh "$@"
fi
echo "The Linux program is not built yet; the core builds and tests with scripts/test.sh."
