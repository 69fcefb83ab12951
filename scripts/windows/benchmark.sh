#!/usr/bin/env bash
# Measures Kestrune.exe under Wine against a bare static Win32 window of the
# same client size (scripts/windows/benchmark/bare_window.cc), both run
# alternately in one Wine prefix on one virtual display (the shared session of
# scripts/windows/wine_session.sh, zh_CN.UTF-8). Prints medians, ratios, the
# target of each line and whether it was met:
#   - time from the process start to the main window mapped and painted (the
#     X window Wine makes, seen by the Linux benchmark's window probe), and
#     resident memory with the window shown, against the empty bare window
#     and the bare window showing the main window's Chinese texts;
#   - the DLLs loaded by the time the window is shown (WINEDEBUG=+loaddll);
#   - CPU time used over stretches in the tray: armed for a moment (a
#     countdown), and waiting for a condition plan that watches a program's
#     end, the user away and a quiet processor and network at once, none of
#     which comes to hold (the program is a job that sleeps through the run,
#     awaited by its name, and apart by its process id; Wine's disk device
#     has no counters, and Windows offers no playback state). What is counted
#     is the Kestrune.exe process alone, every thread of it, from the Linux
#     scheduler's counters. The work Wine does for it in the wineserver (each
#     wait, message, timer and process list is a call to that server) is not
#     in it: the wineserver's own CPU over the same stretches is shown apart,
#     against a stretch with no Kestrune.exe running, as it also serves the
#     prefix's other processes (explorer, services);
#   - how late the power request comes after the second it was set for, from
#     the dry-run log's timestamps: armings a few seconds ahead, every other
#     one with all cores busy;
#   - the size of Kestrune.exe and what it imports.
# Kestrune.exe runs in dry-run mode: nothing is ever sent to the machine.
#
#   scripts/windows/benchmark.sh [--duration SECONDS] [--runs N] [--startups N]
#                                [--armings N] [--baseline EXE]
#     --duration  length of each CPU stretch (default 30)
#     --runs      CPU runs per state (default 3)
#     --startups  start-up measurements per program (default 10)
#     --armings   armings for the firing delay, half under load (default 20)
#     --baseline  another Kestrune.exe (an earlier build) measured alongside
#                 in the same alternation, shown on lines of its own
set -euo pipefail

duration=30
runs=3
startups=10
armings=20
baseline=
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=scripts/lib/benchmark.sh
source "$root/scripts/lib/benchmark.sh"
read_options duration runs startups armings baseline -- "$@"
[ -z "$baseline" ] || baseline=$(realpath "$baseline")

build=${KESTRUNE_WINDOWS_BUILD:-$root/build-windows}
bash "$root/scripts/install-deps.sh" windows xvfb benchmark program >/dev/null
"$root/scripts/windows/build.sh" >/dev/null
exe=$build/bin/Kestrune.exe

# The bare window and the long job, cross-built the same way; the window
# probe, built natively.
bench_bin=$build/benchmark
mkdir -p "$bench_bin"
for program in bare_window long_job; do
  x86_64-w64-mingw32-g++ -O2 -Wall -Wextra -static -municode -mwindows \
    -o "$bench_bin/$program.exe" "$root/scripts/windows/benchmark/$program.cc"
done
# shellcheck source=scripts/lib/build.sh
source "$root/scripts/lib/build.sh"
probe_build=$bench_bin/probe
build_configure scripts/linux/benchmark benchmark "$probe_build"
cmake --build "$probe_build" --target window_probe >/dev/null
probe=$probe_build/window_probe

# shellcheck source=scripts/windows/wine_session.sh
source "$root/scripts/windows/wine_session.sh"
table_gap=0
wine_session_at_exit '[ -z "$measured" ] || stop "$measured"'
wine_session_at_exit 'stop_load'

new_prefix benchmark
# A wineserver that stays for the whole run, as on a desktop where Wine
# already runs: no start pays for booting it.
wineserver -p
folder=$WINEPREFIX/drive_c/bench
mkdir -p "$folder"
cp "$exe" "$bench_bin/bare_window.exe" "$folder/"
# The baseline in a folder of its own: the settings and the log lie beside it.
before=$WINEPREFIX/drive_c/before
if [ -n "$baseline" ]; then
  mkdir -p "$before"
  cp "$baseline" "$before/Kestrune.exe"
fi
export KESTRUNE_DRY_RUN=1
: >"$work/samples"
bare_title="Bare Win32 window"

# What a condition plan waits for: a job under a name of its own that sleeps
# through the run. Awaited by its name, the process list is looked at once a
# second; by its process id, the system signals its end to a thread-pool wait.
job_name=kestrune-bench-job
cp "$bench_bin/long_job.exe" "$folder/$job_name.exe"
wine "$folder/$job_name.exe" 'C:\bench\job.pid' >/dev/null 2>&1 &
job=$!
wine_session_at_exit "stop $job"
for _ in $(seq 100); do [ -s "$folder/job.pid" ] && break; sleep 0.1; done
[ -s "$folder/job.pid" ] || { echo "the long job did not start" >&2; exit 1; }
job_id=$(cat "$folder/job.pid")

# plan_settings <state>: the Kestrune.ini a state in the tray starts with.
# Armed: countdown mode, 600 minutes. Waiting: every condition Wine can
# watch, with limits far below any machine's use and minutes far beyond
# the stretch; WaitFor 7 is the program, the user away and quiet.
plan_settings() {
  case $1 in
    armed) printf '[CB]\r\nRBFS=0\r\n[Set]\r\nFZ=600\r\n' ;;
    waiting | waiting_id)
      printf '[CB]\r\nRBFS=0\r\n[Set]\r\nCondition=1\r\nWaitFor=7\r\nProgram=%s\r\n' \
        "$([ "$1" = waiting ] && echo "$job_name" || echo "$job_id")"
      printf 'AwayMinutes=600\r\nQuietMinutes=600\r\nQuietCpu=1\r\nQuietNet=1\r\n'
      ;;
  esac
}

# Start's middle lies at the client point 246,336 (BTNStart at 191,320,
# 111 x 33, in a client area of 486 x 378), inside the window Wine draws with
# its own frame.
main_window() { xdotool search --onlyvisible --name "^$kestrune_title" 2>/dev/null | head -1; }
click_start() {
  local id geometry width height border caption
  id=$(main_window)
  geometry=$(xdotool getwindowgeometry "$id" | awk '/Geometry/ {print $2}')
  width=${geometry%x*}
  height=${geometry#*x}
  border=$(((width - 486) / 2))
  caption=$((height - 378 - border))
  xdotool mousemove --window "$id" $((border + 246)) $((caption + 336)) click 1
}

start() {
  rm -f "$folder/Kestrune.ini" "$folder/Kestrune-dry-run.log" "$before/Kestrune.ini"
  case $1 in
    before) launch before "$kestrune_title" wine "$before/Kestrune.exe" ;;
    bare) launch bare "$bare_title" wine "$folder/bare_window.exe" ;;
    label) launch label "$bare_title" wine "$folder/bare_window.exe" /label "$label_text" ;;
    kestrune) launch kestrune "$kestrune_title" wine "$folder/Kestrune.exe" ;;
    armed | waiting | waiting_id)
      plan_settings "$1" >"$folder/Kestrune.ini"
      launch "$1" "$kestrune_title" wine "$folder/Kestrune.exe"
      sleep 1
      click_start
      for _ in $(seq 100); do [ -z "$(main_window)" ] && break; sleep 0.1; done
      [ -z "$(main_window)" ] || { echo "Kestrune.exe did not go to the tray ($1)" >&2; exit 1; }
      ;;
  esac
}

# plan_held <state>: whether the program in the tray still holds the plan
# its state armed, as its status says (asked after a stretch, not in it).
plan_held() {
  local status
  status=$(timeout 60 wine "$folder/Kestrune.exe" --status --json 2>/dev/null | tr -d '\r') || true
  case $1 in
    armed) [[ $status == *'"armed":true'* && $status == *'"condition":null'* ]] ;;
    *)
      [[ $status == *'"condition":{"met":false'* && $status == *'"kind":"program-ends"'* &&
        $status == *'"kind":"user-away"'* && $status == *'"kind":"quiet"'* ]]
      ;;
  esac || { echo "Kestrune.exe does not hold the plan of $1: $status" >&2; return 1; }
}

wineserver_pid() {  # the wineserver of this run's prefix
  local environ pid
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    [[ $(cat "/proc/$pid/comm" 2>/dev/null) == wineserver* ]] || continue
    if grep -qzxF "WINEPREFIX=$WINEPREFIX" "$environ" 2>/dev/null; then
      echo "$pid"
      return 0
    fi
  done
  return 1
}

# A first start warms the prefix's files.
wine "$folder/bare_window.exe" >/dev/null 2>&1 &
warm=$!
sleep 3
stop "$warm"

echo "Start-up: $startups rounds of the bare window, the bare window with the text and Kestrune.exe..."
orders=("bare label kestrune" "kestrune bare label" "label kestrune bare")
[ -z "$baseline" ] || orders=("bare label kestrune before" "before kestrune bare label" "label before bare kestrune")
for round in $(seq "$startups"); do
  for state in ${orders[$((round % 3))]}; do
    weigh_start "$state.rss" "$state"
  done
done

# The DLLs in the process by the time its window is shown, once.
rm -f "$folder/Kestrune.ini"
WINEDEBUG=+loaddll wine "$folder/Kestrune.exe" >/dev/null 2>"$work/loaddll.log" &
measured=$!
wait_for_main_window 100
stop_measured
early_dlls=$(awk '/Loaded/ && /native|builtin/ {
    match($0, /[A-Za-z0-9_]+\.dll/); if (RSTART) print tolower(substr($0, RSTART, RLENGTH))}' \
  "$work/loaddll.log" | sort -u | tr '\n' ' ')

# CPU in the tray, the states alternating; the wineserver's over the same
# stretch beside each, and over one with no Kestrune.exe (the state "prefix"),
# what the prefix's own processes ask of it.
echo "CPU: $runs runs of ${duration} s for each state in the tray..."
server=$(wineserver_pid) || { echo "the prefix's wineserver was not found" >&2; exit 1; }
difference() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", a - b}'; }
orders=("prefix armed waiting waiting_id" "waiting_id waiting armed prefix")
for run in $(seq "$runs"); do
  for state in ${orders[$((run % 2))]}; do
    if [ "$state" = prefix ]; then
      sleep 3
      server_before=$(cpu_ms "$server")
      sleep "$duration"
      sample "$state.server_cpu" "$(difference "$(cpu_ms "$server")" "$server_before")"
      continue
    fi
    start "$state"
    sleep 3
    before=$(cpu_ms "$measured")
    server_before=$(cpu_ms "$server")
    sleep "$duration"
    after=$(cpu_ms "$measured")
    server_after=$(cpu_ms "$server")
    sample "$state.cpu" "$(difference "$after" "$before")"
    sample "$state.server_cpu" "$(difference "$server_after" "$server_before")"
    plan_held "$state"
    stop_measured
  done
done

# Firing: date mode, set for a whole second a few seconds ahead, started with
# a click on Start; the lateness is the dry-run log's stamp minus that second.
echo "Firing delay: $armings armings, every other one with all $(nproc) cores busy..."
fire() {  # fire <sample prefix> <folder> <arming>
  local name=$1 dir=$2 arming=$3 target stamp late
  rm -f "$dir/Kestrune-dry-run.log"
  target=$(($(date +%s) + 7))
  printf '[CB]\r\nRBFS=1\r\nWarn=0\r\n[Set]\r\nRQ=%s\r\nSJ=%s\r\nSD=1\r\n' \
    "$(date -d "@$target" '+%Y/%-m/%-d')" "$(date -d "@$target" '+%-H:%M:%S')" >"$dir/Kestrune.ini"
  wine "$dir/Kestrune.exe" >/dev/null 2>&1 &
  measured=$!
  wait_for_main_window 60
  sleep 0.5
  click_start
  if under_load "$arming"; then start_load; fi
  for _ in $(seq 100); do grep -q 'Shutdown:' "$dir/Kestrune-dry-run.log" 2>/dev/null && break; sleep 0.1; done
  stop_load
  stop_measured
  stamp=$(grep -m1 'Shutdown:' "$dir/Kestrune-dry-run.log" 2>/dev/null |
    sed -E 's/.*run: ([0-9-]+ [0-9:]+\.[0-9]+) .*/\1/') || true
  if [ -z "$stamp" ]; then
    echo "$name, arming $arming: no request came" >&2
    return 0
  fi
  late=$(awk -v f="$(date -d "$stamp" +%s.%N)" -v t="$target" 'BEGIN {printf "%.1f", (f - t) * 1000}')
  record_lateness "$name" "$arming" "$late"
}
fire_rounds "$folder" "${baseline:+$before}"
wineserver -k 2>/dev/null || true

size=$(stat -c %s "$exe")
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ {printf "%s ", $3}')
echo
echo "Kestrune.exe benchmark: $(nproc) CPUs, $(wine --version), Xvfb, zh_CN.UTF-8"
echo "medians of $startups start-ups, of $runs runs of ${duration} s and of $armings armings; load average $(cut -d' ' -f1-3 /proc/loadavg)"
line "" "bare" "Kestrune" "ratio" "target" "verdict"
row "start-up to main window mapped (ms)" bare.mapped kestrune.mapped
row "start-up to main window painted (ms)" bare.painted kestrune.painted 1.15
row "  against the bare window with the text" label.painted kestrune.painted
row "CPU used until painted (ms)" bare.startcpu kestrune.startcpu
row "resident memory, window shown (MB)" bare.rss kestrune.rss 1.15
row "  against the bare window with the text" label.rss kestrune.rss
if [ -n "$baseline" ]; then
  row "the baseline: start-up to painted (ms)" bare.painted before.painted
  row "the baseline: CPU used until painted (ms)" bare.startcpu before.startcpu
  row "the baseline: resident memory (MB)" bare.rss before.rss
fi
line "size of Kestrune.exe (KiB)" "" "$((size / 1024))" "" "<= 1024" "$(verdict $((size / 1024)) 1024)"
echo "  imports: $imports"
echo "  DLLs loaded by the time the window is shown: $early_dlls"
echo "in the tray, $duration s stretches: the Kestrune.exe process (reference: armed)"
line "CPU per 30 s, armed in the tray (ms)" "" "$(per_30 armed.cpu)" "" "" ""
waiting_row "CPU per 30 s, waiting for a condition (ms)" armed.cpu waiting.cpu
per_30_row() {  # per_30_row <what> <reference metric> <kestrune metric>
  line "$1" "$(per_30 "$2")" "$(per_30 "$3")" "$(ratio "$(per_30 "$3")" "$(per_30 "$2")")" "" ""
}
per_30_row "  the program awaited by its process id" armed.cpu waiting_id.cpu
echo "the wineserver over the same stretches (reference: no Kestrune.exe running)"
per_30_row "  CPU per 30 s, armed (ms)" prefix.server_cpu armed.server_cpu
per_30_row "  CPU per 30 s, waiting for a condition (ms)" prefix.server_cpu waiting.server_cpu
per_30_row "    the program awaited by its process id" prefix.server_cpu waiting_id.server_cpu
firing_rows ""
