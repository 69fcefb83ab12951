#!/usr/bin/env bash
# Builds and runs every test: the portable core and the Linux program (one
# native build), the Windows program (cross-built, run under Wine), and the
# short form of the reliability checks.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

echo "== core and Linux program =="
bash scripts/linux/test.sh
bash scripts/linux/package_test.sh

echo "== Windows program =="
bash scripts/windows/test.sh

if [ -f scripts/reliability/run.sh ]; then
  echo "== reliability (short form) =="
  bash scripts/reliability/run.sh --short
fi
