#!/usr/bin/env bash
# Single instance under races: 20 copies of the Linux program started at the
# same instant in one login session; exactly one may stay, the others must show
# "The program already start" and exit 0 without touching the settings file.
# The survivor is then killed with SIGKILL and the race run again.
#
# Usage: scripts/reliability/races.sh [--rounds N] [--processes N] [--binary PATH]
# Without --binary (or $KESTRUNE_BIN) the program of build/linux is built and
# used. Brings its own Xvfb and D-Bus daemon and runs the program with
# --dry-run. Exits 1 on any failure.
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/../lib/build.sh"

rounds=3
processes=20
binary=${KESTRUNE_BIN:-}
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds=$2; shift 2 ;;
    --processes) processes=$2; shift 2 ;;
    --binary) binary=$2; shift 2 ;;
    *) echo "usage: $0 [--rounds N] [--processes N] [--binary PATH]" >&2; exit 2 ;;
  esac
done

if [ -z "$binary" ]; then
  build_linux_quietly kestrune || { echo "races: the program did not build" >&2; exit 1; }
  binary=$linux_build/kestrune
fi

# shellcheck source=scripts/lib/session.sh
source "$kestrune_root/scripts/lib/session.sh"
session_start_display
session_start_bus
session_start_system_bus
# A round takes a few seconds; the bound only stops a hang.
timeout -k 10 $((60 + 40 * rounds)) /usr/bin/python3 \
  "$kestrune_root/tests/reliability/linux/race_instances.py" \
  --binary "$binary" --rounds "$rounds" --processes "$processes"
