#!/bin/bash
# Measures Kestrune against a bare Qt 6 window of the same size (486 x 302),
# both run alternately in the same session: a private Xvfb, a private session
# bus and a tray (trayer), the same environment for both. Prints medians and
# the ratios to the bare window:
#   - time from the process start to the main window mapped and painted, and
#     the CPU time used until then;
#   - resident memory idle with the window shown, and while armed in the tray;
#   - CPU time used over a stretch of idle (window shown, or in the tray after
#     a start with "au") and of armed countdown in the tray; for the latter,
#     the bare window hidden and woken once a second by an empty timer shows
#     what any 1-second countdown costs on this machine.
# Kestrune runs in dry-run mode: nothing is ever sent to the machine.
#
#   scripts/linux/benchmark.sh [--duration SECONDS] [--runs N] [--startups N]
#                              [--program PATH]
#     --duration  length of each CPU stretch (default 60)
#     --runs      CPU and memory runs per state (default 3)
#     --startups  start-up measurements per program (default 15)
#     --program   a kestrune executable to measure instead of building one
# A quick look: scripts/linux/benchmark.sh --duration 5 --runs 1 --startups 5
set -euo pipefail

duration=60
runs=3
startups=15
program=
while [ $# -gt 0 ]; do
  case $1 in
    --duration) duration=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --startups) startups=$2; shift 2 ;;
    --program) program=$2; shift 2 ;;
    -h | --help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown argument: $1 (see --help)" >&2; exit 2 ;;
  esac
done

# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/../lib/build.sh"
bash "$kestrune_root/scripts/install-deps.sh" program xvfb benchmark
if [ -z "$program" ]; then
  build_linux_quietly kestrune
  program=$linux_build/kestrune
fi
# The floor and the probe, with the same compiler and build type.
bench_build=$linux_build/benchmark
build_configure scripts/linux/benchmark benchmark "$bench_build"
cmake --build "$bench_build" --parallel "$(nproc)" >/dev/null
bare=$bench_build/bare_window
probe=$bench_build/window_probe

# shellcheck source=scripts/lib/session.sh
source "$kestrune_root/scripts/lib/session.sh"
work=$session_dir
measured=
ended() { ! kill -0 "$1" 2>/dev/null || grep -q '^State:.*Z' "/proc/$1/status" 2>/dev/null; }
stop() {  # stop <pid>: the programs are the probe's children, not ours
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 100); do ended "$1" && return 0; sleep 0.05; done
  kill -9 "$1" 2>/dev/null || true
}
session_at_exit '[ -z "$measured" ] || stop "$measured"'

session_start_display
session_start_bus
session_start_tray || { echo "trayer is needed for the tray states" >&2; exit 1; }

# One environment for every program measured.
session_private_home benchmark
export KESTRUNE_DRY_RUN=1

label_text="开机自动运行 NivoKestrune"
kestrune_title="NivoKestrune V"
bare_title="Bare Qt window"
: >"$work/samples"
sample() { echo "$1 $2" >>"$work/samples"; }  # sample <metric> <value>

cpu_ms() {  # CPU time of every thread of a process so far, from the scheduler's ns counters
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ns += $1} END {printf "%.1f", ns / 1e6}'
}
rss_mb() { awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }

settings() {  # settings <state>: a fresh configuration directory for Kestrune
  local config=$work/config-$1
  rm -rf "$config" && mkdir -p "$config/Kestrune"
  # Countdown mode, 600 minutes: armed by a click on Start.
  [ "$1" = armed ] && printf '[CB]\nRBFS=0\n[Set]\nFZ=600\n' >"$config/Kestrune/Kestrune.ini"
  echo "$config"
}

launch() {  # launch <state> <title> <program...>; sets $measured, records the start-up
  local state=$1 title=$2
  shift 2
  local result
  result=$("$probe" "$work/$state.log" "$title" "$@") || {
    echo "$state did not show its window:" >&2
    tail -5 "$work/$state.log" >&2
    exit 1
  }
  read -r measured map paint cpu <<<"$result"
  sample "$state.mapped" "$map"
  [ "$paint" = -1 ] || sample "$state.painted" "$paint"
  sample "$state.startcpu" "$cpu"
}

main_window() { xdotool search --onlyvisible --name "^$kestrune_title" 2>/dev/null | head -1; }
hidden() { [ -z "$(main_window)" ]; }

start() {  # start <state>
  case $1 in
    bare) launch bare "$bare_title" "$bare" ;;
    tick) launch tick "$bare_title" "$bare" --tick ;;
    label) launch label "$bare_title" "$bare" --label "$label_text" ;;
    idle) XDG_CONFIG_HOME=$(settings idle) launch idle "$kestrune_title" "$program" ;;
    tray) XDG_CONFIG_HOME=$(settings tray) launch tray "$kestrune_title" "$program" au ;;
    armed)
      XDG_CONFIG_HOME=$(settings armed) launch armed "$kestrune_title" "$program"
      sleep 1
      # BTNStart lies at 191,244 (111 x 33) in the client area.
      xdotool mousemove --window "$(main_window)" 246 260 click 1
      ;;
  esac
  case $1 in
    tray | armed)
      for _ in $(seq 100); do hidden && break; sleep 0.1; done
      hidden || { echo "Kestrune did not go to the tray ($1)" >&2; exit 1; }
      ;;
  esac
}

echo "Start-up: $startups rounds of the bare window, the bare window with a label and Kestrune..."
orders=("bare label idle" "idle bare label" "label idle bare")
for round in $(seq "$startups"); do
  for state in ${orders[$((round % 3))]}; do
    start "$state"
    sleep 2  # idle memory once start-up work has settled
    sample "$state.rss" "$(rss_mb "$measured")"
    stop "$measured"
    measured=
  done
done

echo "CPU and memory: $runs runs of ${duration} s for each state..."
orders=("bare idle tray tick armed" "armed tick tray idle bare")
for run in $(seq "$runs"); do
  for state in ${orders[$((run % 2))]}; do
    start "$state"
    sleep 3
    before=$(cpu_ms "$measured")
    sleep "$duration"
    after=$(cpu_ms "$measured")
    sample "$state.cpu" "$(awk -v a="$after" -v b="$before" 'BEGIN {printf "%.1f", a - b}')"
    sample "$state.rss_end" "$(rss_mb "$measured")"
    stop "$measured"
    measured=
  done
done

median() {  # median <metric>
  awk -v m="$1" '$1 == m {print $2}' "$work/samples" | sort -g |
    awk '{v[NR] = $1} END {if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2];
         else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b + 0 > 0 && a != "-") printf "%.2fx", a / b; else print "-"}'; }
row() {  # row <what> <bare metric> <kestrune metric> <target>
  local b k
  b=$(median "$2")
  k=$(median "$3")
  printf '%-44s %10s %10s %8s  %s\n' "$1" "$b" "$k" "$(ratio "$k" "$b")" "$4"
}

echo
echo "Kestrune benchmark: $(nproc) CPUs, Xvfb 1024x768x24, Qt $(qtpaths6 --qt-version), platform xcb, tray: trayer (XEmbed)"
echo "medians of $startups start-ups and of $runs runs of ${duration} s; load average $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-44s %10s %10s %8s  %s\n' "" "bare" "Kestrune" "ratio" "target"
row "start-up to main window mapped (ms)" bare.mapped idle.mapped ""
row "start-up to main window painted (ms)" bare.painted idle.painted "<= 1.3x"
row "CPU used until painted (ms)" bare.startcpu idle.startcpu ""
row "resident memory, idle, window shown (MB)" bare.rss idle.rss "<= 1.25x"
row "resident memory, armed in the tray (MB)" bare.rss_end armed.rss_end "<= 1.25x"
row "CPU over ${duration} s, idle, window shown (ms)" bare.cpu idle.cpu ""
row "CPU over ${duration} s, idle in the tray (ms)" bare.cpu tray.cpu "a few ms per 30 s"
row "CPU over ${duration} s, armed in the tray (ms)" bare.cpu armed.cpu ""
row "  against an empty 1 s timer, hidden (ms)" tick.cpu armed.cpu ""
echo
echo "For reference, the bare window with one label \"$label_text\" in Kestrune's fonts:"
row "  start-up to window painted (ms)" bare.painted label.painted ""
row "  CPU used until painted (ms)" bare.startcpu label.startcpu ""
row "  resident memory, idle (MB)" bare.rss label.rss ""
