# shellcheck shell=bash
# What the Linux and the Windows benchmark share: starting a program under the
# window probe and stopping it, the samples, a process's CPU time, the busy
# loops of the armings under load, and the medians, ratios and verdicts of the
# printed table.
# Source it before the options are read (read_options); before the
# measuring starts the script sets
#   $work     its work directory: the samples lie in $work/samples
#   $probe    the window probe (scripts/linux/benchmark/window_probe.cc)
#   table_gap the width of a blank column between the reference and Kestrune
#             in the table (0 for none)
#   armings   how many armings fire_rounds makes
#   baseline  the earlier build measured alongside, empty for none
#   duration  the length in seconds of the CPU stretches (for per_30)
# and defines
#   start <state> [argument...]           one start of a measured state
#   fire <sample prefix> <program> <arming>  one arming, ending in record_lateness
# $measured holds the process being measured; the script's exit trap stops it.

# read_options <name...> -- <argument...>: each "--<name> <value>" sets $<name>,
# for the names listed; --help prints the script's opening comment.
read_options() {
  local names=() name
  while [ "$1" != -- ]; do names+=("$1"); shift; done
  shift
  while [ $# -gt 0 ]; do
    case $1 in
      -h | --help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
      --*)
        name=${1#--}
        if [ $# -lt 2 ] || [[ " ${names[*]} " != *" $name "* ]]; then
          echo "unknown argument: $1 (see --help)" >&2
          exit 2
        fi
        printf -v "$name" '%s' "$2"
        shift 2
        ;;
      *) echo "unknown argument: $1 (see --help)" >&2; exit 2 ;;
    esac
  done
}

# The main window's captions: the same Chinese text in a bare window.
label_text="设置关机时间 计时方式 指定时间 递减方式 重复运行 关机日期: 关机时间: 分钟后执行执行设置的关机选项\
 设置关机方式 正常关机 注销 重启 强制关机 待机 休眠 开机自动运行 30秒提醒 关闭屏幕 开始 停止 立即关机 更新 帮助 主页\
 NivoKestrune V3.2 2026/12/15 10:00:00"
kestrune_title="NivoKestrune V"
measured=

ended() { ! kill -0 "$1" 2>/dev/null || grep -q '^State:.*Z' "/proc/$1/status" 2>/dev/null; }
stop() {  # stop <pid>: the programs are the probe's children, not ours
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 100); do ended "$1" && return 0; sleep 0.05; done
  kill -9 "$1" 2>/dev/null || true
}
stop_measured() {
  stop "$measured"
  measured=
}

# Load on every core for the firing delay under load: busy shell loops.
load_pids=()
start_load() {
  local _
  for _ in $(seq "$(nproc)"); do
    bash -c 'while :; do :; done' &
    load_pids+=($!)
  done
}
stop_load() {
  local pid
  for pid in "${load_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  load_pids=()
}
under_load() { (($1 % 2 == 0)); }  # under_load <arming>: every other arming

sample() { echo "$1 $2" >>"$work/samples"; }  # sample <metric> <value>
cpu_ms() {  # CPU time of every thread of a process so far, from the scheduler's ns counters
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ns += $1} END {printf "%.1f", ns / 1e6}'
}
rss_mb() { awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }

launch() {  # launch <state> <title> <program...>; sets $measured, records the start-up
  local state=$1 title=$2 result
  shift 2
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

weigh_start() {  # weigh_start <memory metric> <start argument...>
  local metric=$1
  shift
  start "$@"
  sleep 2  # idle memory once start-up work has settled
  sample "$metric" "$(rss_mb "$measured")"
  stop_measured
}

wait_for_main_window() {  # wait_for_main_window <tenths of a second at most>
  for _ in $(seq "$1"); do
    xdotool search --onlyvisible --name "^$kestrune_title" >/dev/null 2>&1 && break
    sleep 0.1
  done
}

fire_rounds() {  # fire_rounds <program> [baseline program]: every arming, alternately
  local arming
  for arming in $(seq "$armings"); do
    fire fire "$1" "$arming"
    [ -z "${2:-}" ] || fire before_fire "$2" "$arming"
  done
}
record_lateness() {  # record_lateness <sample prefix> <arming> <ms late>
  sample "$1.late" "$3"
  if under_load "$2"; then sample "$1.late_loaded" "$3"; else sample "$1.late_quiet" "$3"; fi
}

median() {  # median <metric>
  awk -v m="$1" '$1 == m {print $2}' "$work/samples" | sort -g |
    awk '{v[NR] = $1} END {if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2];
         else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
largest() { awk -v m="$1" '$1 == m {print $2}' "$work/samples" | sort -g | tail -1; }
count() { awk -v m="$1" '$1 == m {n++} END {print n + 0}' "$work/samples"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b + 0 > 0 && a != "-") printf "%.2fx", a / b; else print "-"}'; }
# verdict <value> <limit>: "ok" when value <= limit
verdict() { awk -v v="$1" -v l="$2" 'BEGIN {if (v == "-" || v == "") print "-"; else if (v + 0 <= l + 0) print "ok"; else print "MISSED"}'; }
line() {  # line <what> <reference> <Kestrune> <ratio> <target> <verdict>
  printf '%-46s %9s%*s %9s %8s  %-12s %s\n' "$1" "$2" "$table_gap" "" "$3" "$4" "$5" "$6"
}
row() {  # row <what> <reference metric> <kestrune metric> [largest ratio]
  local b k r
  b=$(median "$2")
  k=$(median "$3")
  r=$(ratio "$k" "$b")
  if [ -n "${4:-}" ]; then
    line "$1" "$b" "$k" "$r" "<= ${4}x" "$(verdict "${r%x}" "$4")"
  else
    line "$1" "$b" "$k" "$r" "" ""
  fi
}

per_30() {  # per_30 <metric>: the median CPU of a $duration s stretch, scaled to 30 s
  awk -v c="$(median "$1")" -v d="$duration" 'BEGIN {printf "%.1f", c * 30 / d}'
}
# waiting_row <what> <armed metric> <waiting metric>: waiting for a condition
# costs what an armed countdown does, give or take the once-a-second readings
# where the system has no event.
waiting_row() {
  local armed waiting
  armed=$(per_30 "$2")
  waiting=$(per_30 "$3")
  line "$1" "$armed" "$waiting" "$(ratio "$waiting" "$armed")" "<= armed + 5" \
    "$(verdict "$waiting" "$(awk -v a="$armed" 'BEGIN {print a + 5}')")"
}

firing_rows() {  # firing_rows <start of the quiet and busy lines' names>
  local worst all
  echo "Firing: power request after the second set ($(count fire.late) of $armings armings came)"
  worst=$(largest fire.late)
  line "  lateness, median (ms)" "" "$(median fire.late)" "" "<= 50" "$(verdict "$(median fire.late)" 50)"
  line "  ${1}quiet, median / largest (ms)" "" "$(median fire.late_quiet) / $(largest fire.late_quiet)" "" "" ""
  line "  ${1}cores busy, median / largest (ms)" "" "$(median fire.late_loaded) / $(largest fire.late_loaded)" "" "" ""
  all=$([ "$(count fire.late)" = "$armings" ] && verdict "${worst:--}" 50 || echo MISSED)
  line "  lateness, largest of all (ms)" "" "${worst:--}" "" "<= 50, all" "$all"
  if [ -n "$baseline" ]; then
    line "  the baseline: median / largest (ms)" "" "$(median before_fire.late) / $(largest before_fire.late)" "" "" ""
    line "    quiet / cores busy, medians (ms)" "" "$(median before_fire.late_quiet) / $(median before_fire.late_loaded)" "" "" ""
  fi
}
