#!/bin/bash
# Start-up time, memory and idle CPU of the program on a private Xvfb, in
# dry-run mode with a schedule counting down (the state it spends its life in).
#   scripts/linux/benchmark.sh [path of kestrune]   (default: build it first)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
program=${1:-}
if [ -z "$program" ]; then
  build=${KESTRUNE_BUILD_DIR:-$root/build/linux}
  generator=()
  command -v ninja >/dev/null && generator=(-G Ninja)
  cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --target kestrune --parallel "$(nproc)" >/dev/null
  program=$build/kestrune
fi
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "$tool is needed" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 9 -nolisten tcp -screen 0 1024x768x24 9>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"
mkdir -p "$work/run" "$work/config/Kestrune" && chmod 700 "$work/run"
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run XDG_SESSION_ID=bench
export KESTRUNE_TEST_MESSAGE_LOG=$work/boxes.log LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
# Countdown mode, 60 minutes, armed at start-up by the repeat option.
printf '[CB]\nRBFS=0\nCBCF=1\n[Set]\nFZ=60\n' >"$work/config/Kestrune/Kestrune.ini"

started=$(date +%s%N)
"$program" --dry-run >"$work/stdout" 2>"$work/stderr" &
pid=$!
pids+=($pid)
until xdotool search --name '^NivoKestrune V' >/dev/null 2>&1; do
  kill -0 $pid 2>/dev/null || { echo "the program ended early" >&2; cat "$work/stderr" >&2; exit 1; }
  sleep 0.01
done
shown=$(date +%s%N)
echo "start-up to main window: $(((shown - started) / 1000000)) ms"

sleep 2
ticks_per_second=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(cpu)
sleep 10
after=$(cpu)
echo "CPU while counting down: $(((after - before) * 1000 / ticks_per_second)) ms in 10 s"
echo "resident memory: $(awk '/VmRSS/ {print $2, $3}' "/proc/$pid/status")"
