#!/usr/bin/env bash
# Builds and runs every test: the C++ format check, the portable core and the
# Linux program (one native build), the Windows program (cross-built, run
# under Wine), and the short form of the reliability checks.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

# A format fault fails the run at the end, after the tests have had their say.
echo "== C++ format =="
format=0
bash scripts/check-format.sh || format=$?

echo "== core and Linux program =="
bash scripts/linux/test.sh
bash scripts/linux/package_test.sh

echo "== Windows program =="
bash scripts/windows/test.sh

echo "== reliability (short form) =="
bash scripts/reliability/run.sh --short

exit "$format"
