#!/bin/bash
# Measures Kestrune against bare Qt 6 windows of the same size (486 x 378),
# all run alternately in the same session: a private Xvfb, a private session
# bus and a tray (trayer), the same environment for each. Prints medians, the
# ratios, the target of each line and whether it was met:
#   - time from the process start to the main window mapped and painted, the
#     CPU time used until then, and resident memory idle with the window
#     shown, in C.UTF-8 and in zh_CN.UTF-8, against an empty window and a
#     window showing the main window's Chinese texts in Qt's default font;
#   - the same start-up and memory, and CPU time idle with its window shown,
#     of KShutdown, the peer (Debian's kshutdown package, a KDE Frameworks 5
#     program), in the same alternation;
#   - CPU time used over a stretch of idle (window shown, or in the tray after
#     a start with "au"), of armed countdown in the tray and of waiting in the
#     tray for a condition plan (a program's end, the user away, a quiet
#     machine and no playback, all watched at once); the bare window
#     with a label showing a seconds clock shows what any Qt window with one
#     costs idle, and the bare window hidden and woken once a second by an
#     empty timer what any 1-second countdown costs on this machine;
#   - how late the power request comes after the second it was set for:
#     armings for a moment a few seconds ahead, half of them with every core
#     kept busy.
# Kestrune runs in dry-run mode: nothing is ever sent to the machine.
# KShutdown is started with no arguments and never clicked, so it is never
# armed; even so it reaches no power switch (see start_peer below).
#
#   scripts/linux/benchmark.sh [--duration SECONDS] [--runs N] [--startups N]
#                              [--armings N] [--program PATH] [--baseline PATH]
#     --duration  length of each CPU stretch (default 30)
#     --runs      CPU and memory runs per state (default 3)
#     --startups  start-up measurements per program and locale (default 15)
#     --armings   armings for the firing delay, half under load (default 20)
#     --program   a kestrune executable to measure instead of building one
#     --baseline  another kestrune executable (an earlier build) measured
#                 alongside in the same alternation, shown on lines of its own
# A quick look: scripts/linux/benchmark.sh --duration 5 --runs 1 --startups 3 --armings 4
set -euo pipefail

duration=30
runs=3
startups=15
armings=20
program=
baseline=
# shellcheck source=scripts/lib/benchmark.sh
source "$(dirname "$0")/../lib/benchmark.sh"
read_options duration runs startups armings program baseline -- "$@"
[ -z "$baseline" ] || baseline=$(realpath "$baseline")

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
table_gap=10  # a blank column between the reference and Kestrune
session_at_exit '[ -z "$measured" ] || stop "$measured"'
session_at_exit 'stop_load'

# One environment for every program measured; each start picks its locale.
# The home comes before the bus: services the bus starts on demand (KDE's
# global shortcut daemon, for KShutdown) inherit the bus's environment, and
# write their settings in this throw-away home, not the caller's.
session_start_display
session_private_home benchmark
export XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache XDG_STATE_HOME=$HOME/.local/state
session_start_bus
session_at_exit 'end_started_services'
session_start_tray || { echo "trayer is needed for the tray states" >&2; exit 1; }
session_use_zh_cn_locale
export LANG=C.UTF-8 LC_ALL=C.UTF-8
export KESTRUNE_DRY_RUN=1
locales=(C.UTF-8 zh_CN.UTF-8)
bare_title="Bare Qt window"
: >"$work/samples"

# Services the session bus started on demand: theirs is the bus's process
# group, not ours, so they are found by the address the bus gave them.
end_started_services() {
  local environ pid
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    if grep -qzxF "DBUS_STARTER_ADDRESS=$DBUS_SESSION_BUS_ADDRESS" "$environ" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
    fi
  done
}

# KShutdown runs where no request of its own could reach this machine: its
# system bus is a private one on which python-dbusmock's logind only notes
# each call; the session bus is the benchmark's own, with no session manager
# on it; and the commands it could log off or lock with are stubs first on
# PATH that note their call and fail. After the run, any power call in
# either note stops the benchmark. The home is the throw-away one above.
peer_title=KShutdown
peer_version=$(dpkg-query -W -f='${Version}' kshutdown | sed 's/-[^-]*$//')
peer_stubs=$work/peer-stubs
mkdir -p "$peer_stubs"
for command in shutdown poweroff reboot halt systemctl loginctl gnome-session-quit mate-session-save \
  xfce4-session-logout lxqt-leave qdbus dbus-send xdg-screensaver xscreensaver-command lxlock; do
  printf '#!/bin/sh\necho "$0 $*" >>"%s"\nexit 1\n' "$work/peer-commands.log" >"$peer_stubs/$command"
  chmod +x "$peer_stubs/$command"
done
system_bus_before=${DBUS_SYSTEM_BUS_ADDRESS-}
if ! session_start_system_bus || ! session_start_logind "$work/peer-logind.log"; then
  echo "KShutdown is measured only with a mock logind (python3-dbusmock)" >&2
  exit 1
fi
peer_system_bus=$DBUS_SYSTEM_BUS_ADDRESS
# Kestrune keeps the system bus it had: it sends nothing in dry-run mode.
if [ -n "$system_bus_before" ]; then
  export DBUS_SYSTEM_BUS_ADDRESS=$system_bus_before
else
  unset DBUS_SYSTEM_BUS_ADDRESS
fi
start_peer() {  # start_peer <sample name>
  PATH=$peer_stubs:$PATH DBUS_SYSTEM_BUS_ADDRESS=$peer_system_bus launch "$1" "$peer_title" kshutdown
}
peer_power_calls() {  # the logind calls and commands that could have switched something
  awk '{print $2}' "$work/peer-logind.log" 2>/dev/null |
    grep -vxE 'Can[A-Za-z]*|Get[A-Za-z]*|List[A-Za-z]*|Inhibit' || true
  cat "$work/peer-commands.log" 2>/dev/null || true
}

settings() {  # settings <state> [ini text]: a fresh configuration directory for Kestrune
  local config=$work/config-$1
  rm -rf "$config" && mkdir -p "$config/Kestrune"
  # Countdown mode, 600 minutes: armed by a click on Start.
  [ "$1" = armed ] && printf '[CB]\nRBFS=0\n[Set]\nFZ=600\n' >"$config/Kestrune/Kestrune.ini"
  # Every condition at once, none of which comes to hold: the job runs
  # through the stretch, and the limits are far below any machine's use.
  [ "$1" = waiting ] && printf '[CB]\nRBFS=0\n[Set]\n%s\n' "Condition=1
WaitFor=15
Program=$job_name
AwayMinutes=600
QuietMinutes=600
QuietCpu=1
QuietNet=1
QuietDisk=1" >"$config/Kestrune/Kestrune.ini"
  [ -z "${2:-}" ] || printf '%s' "$2" >"$config/Kestrune/Kestrune.ini"
  echo "$config"
}

main_window() { xdotool search --onlyvisible --name "^$kestrune_title" 2>/dev/null | head -1; }
hidden() { [ -z "$(main_window)" ]; }
click_start() {  # BTNStart lies at 191,244 (111 x 33) in the client area.
  xdotool mousemove --window "$(main_window)" 246 336 click 1
}

start() {  # start <state> [locale]; the start-up samples are named <locale>.<state>
  local locale=${2:-C.UTF-8}
  export LANG=$locale LC_ALL=$locale
  case $1 in
    bare) launch "$locale.bare" "$bare_title" "$bare" ;;
    tick) launch "$locale.tick" "$bare_title" "$bare" --tick ;;
    clock) launch "$locale.clock" "$bare_title" "$bare" --clock ;;
    label) launch "$locale.label" "$bare_title" "$bare" --label "$label_text" ;;
    idle) XDG_CONFIG_HOME=$(settings idle) launch "$locale.idle" "$kestrune_title" "$program" ;;
    before) XDG_CONFIG_HOME=$(settings idle) launch "$locale.before" "$kestrune_title" "$baseline" ;;
    peer) start_peer "$locale.peer" ;;
    tray) XDG_CONFIG_HOME=$(settings tray) launch "$locale.tray" "$kestrune_title" "$program" au ;;
    armed | waiting)
      XDG_CONFIG_HOME=$(settings "$1") launch "$locale.$1" "$kestrune_title" "$program"
      sleep 1
      click_start
      ;;
  esac
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
  case $1 in
    tray | armed | waiting)
      for _ in $(seq 100); do hidden && break; sleep 0.1; done
      hidden || { echo "Kestrune did not go to the tray ($1)" >&2; exit 1; }
      ;;
  esac
}

# What a condition plan waits for: a sleeper under a name of its own, heard
# through its pidfd, and a media player that plays, heard through its
# signals; both outlive every stretch.
job_name=kestrune-bench-job
ln -s "$(command -v sleep)" "$work/$job_name"
"$work/$job_name" 100000 &
session_track $!
player=org.mpris.MediaPlayer2.benchmark
"$session_python" -m dbusmock --session "$player" /org/mpris/MediaPlayer2 org.mpris.MediaPlayer2.Player \
  >/dev/null 2>&1 &
session_track $!
playing() {
  dbus-send --session --print-reply --dest="$player" /org/mpris/MediaPlayer2 \
    org.freedesktop.DBus.Mock.AddProperty string:org.mpris.MediaPlayer2.Player \
    string:PlaybackStatus variant:string:Playing >/dev/null 2>&1
}
wait_for 10 playing || { echo "the mock media player did not start" >&2; exit 1; }

# KShutdown's first start makes its caches and its shortcuts' entry, as on a
# desktop where it has run before; that start is not counted.
start peer
stop_measured

echo "Start-up: $startups rounds of the bare window, the bare window with the text, Kestrune and KShutdown, in ${locales[*]}..."
orders=("bare label idle peer" "peer idle bare label" "label peer bare idle")
[ -z "$baseline" ] || orders=("bare label idle peer before" "before peer idle bare label" "label before bare idle peer")
for round in $(seq "$startups"); do
  for locale in "${locales[@]}"; do
    for state in ${orders[$((round % 3))]}; do
      weigh_start "$locale.$state.rss" "$state" "$locale"
    done
  done
done

echo "CPU and memory: $runs runs of ${duration} s for each state..."
orders=("bare clock idle peer tray tick armed waiting" "waiting armed tick tray peer idle clock bare")
[ -z "$baseline" ] || orders=("bare clock idle peer tray tick armed waiting before" "before waiting armed tick tray peer idle clock bare")
for run in $(seq "$runs"); do
  for state in ${orders[$((run % 2))]}; do
    start "$state"
    sleep 3
    before=$(cpu_ms "$measured")
    sleep "$duration"
    after=$(cpu_ms "$measured")
    sample "$state.cpu" "$(awk -v a="$after" -v b="$before" 'BEGIN {printf "%.1f", a - b}')"
    sample "$state.rss_end" "$(rss_mb "$measured")"
    stop_measured
  done
done

# The firing delay: date mode, set for a whole second a few seconds ahead,
# started with a click on Start; the lateness is the time from that second to
# the line the dry run prints, stamped as it arrives.
echo "Firing delay: $armings armings, every other one with all $(nproc) cores busy..."
stamp_lines() { while IFS= read -r line; do printf "%s %s\n" "$EPOCHREALTIME" "$line"; done; }
fire() {  # fire <sample prefix> <program> <arming>
  local name=$1 binary=$2 arming=$3 target config out fired late
  target=$(($(date +%s) + 4))
  config=$(settings fire "$(printf '[CB]\nRBFS=1\nWarn=0\n[Set]\nRQ=%s\nSJ=%s\nSD=1\n' \
    "$(date -d "@$target" '+%-d %m %Y')" "$(date -d "@$target" '+%H:%M:%S')")")
  out=$work/$name-$arming.out
  XDG_CONFIG_HOME=$config "$binary" > >(stamp_lines >"$out") 2>"$work/$name-$arming.err" &
  measured=$!
  wait_for_main_window 50
  click_start
  if under_load "$arming"; then start_load; fi
  for _ in $(seq 100); do grep -q 'dry-run: power off' "$out" && break; sleep 0.1; done
  stop_load
  stop_measured
  fired=$(awk '/dry-run: power off/ {print $1; exit}' "$out")
  if [ -z "$fired" ]; then
    echo "$name, arming $arming: no request came (stderr: $(tail -1 "$work/$name-$arming.err"))" >&2
    return 0
  fi
  late=$(awk -v f="$fired" -v t="$target" 'BEGIN {printf "%.1f", (f - t) * 1000}')
  record_lateness "$name" "$arming" "$late"
}
fire_rounds "$program" "$baseline"

power_calls=$(peer_power_calls)
if [ -n "$power_calls" ]; then
  echo "KShutdown asked for a power action (it reached only the mock and the stubs):" >&2
  echo "$power_calls" >&2
  exit 1
fi

echo
echo "Kestrune benchmark: $(nproc) CPUs, Xvfb 1024x768x24, Qt $(qtpaths6 --qt-version), platform xcb, tray: trayer (XEmbed)"
echo "medians of $startups start-ups per locale, of $runs runs of ${duration} s and of $armings armings; load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "peer: KShutdown $peer_version (Debian package, Qt $(dpkg-query -W -f='${Version}' libqt5core5a | sed 's/[+-].*//'), KDE Frameworks $(dpkg-query -W -f='${Version}' libkf5coreaddons5 | sed 's/-.*//')), unarmed, same session"
line "" "reference" "Kestrune" "ratio" "target" "verdict"
for locale in "${locales[@]}"; do
  echo "$locale (reference: the bare window with the same text; the empty one for scale)"
  row "  start-up to main window painted (ms), empty" "$locale.bare.painted" "$locale.idle.painted"
  row "  start-up to main window painted (ms)" "$locale.label.painted" "$locale.idle.painted" 1.1
  [ -z "$baseline" ] || row "    the baseline" "$locale.label.painted" "$locale.before.painted"
  row "  CPU used until painted (ms)" "$locale.label.startcpu" "$locale.idle.startcpu"
  row "  resident memory, window shown (MB), empty" "$locale.bare.rss" "$locale.idle.rss"
  row "  resident memory, window shown (MB)" "$locale.label.rss" "$locale.idle.rss" 1.1
  [ -z "$baseline" ] || row "    the baseline" "$locale.label.rss" "$locale.before.rss"
  row "  start-up against KShutdown (ms)" "$locale.peer.painted" "$locale.idle.painted" 0.35
  [ -z "$baseline" ] || row "    the baseline" "$locale.peer.painted" "$locale.before.painted"
  row "  resident memory against KShutdown (MB)" "$locale.peer.rss" "$locale.idle.rss" 0.45
  [ -z "$baseline" ] || row "    the baseline" "$locale.peer.rss" "$locale.before.rss"
done
echo "C.UTF-8, $duration s stretches (reference: the empty window, or the program named)"
idle_per_30=$(per_30 idle.cpu)
tray_per_30=$(per_30 tray.cpu)
peer_per_30=$(per_30 peer.cpu)
line "  CPU per 30 s, window shown, KShutdown (ms)" "$peer_per_30" "$idle_per_30" \
  "$(ratio "$idle_per_30" "$peer_per_30")" "<= KShutdown" "$(verdict "$idle_per_30" "$peer_per_30")"
[ -z "$baseline" ] || line "    the baseline" "$peer_per_30" "$(per_30 before.cpu)" "" "" ""
line "    against the bare window with a seconds clock" "$(per_30 clock.cpu)" "$idle_per_30" \
  "$(ratio "$idle_per_30" "$(per_30 clock.cpu)")" "" ""
line "  CPU per 30 s, idle in the tray (ms)" "$(median bare.cpu)" "$tray_per_30" "" "a few ms" "$(verdict "$tray_per_30" 5)"
row "  CPU over ${duration} s, armed in the tray (ms)" tick.cpu armed.cpu
waiting_row "  CPU per 30 s, waiting for a condition (ms)" armed.cpu waiting.cpu
row "  resident memory, armed in the tray (MB)" bare.rss_end armed.rss_end
firing_rows "lateness, "
