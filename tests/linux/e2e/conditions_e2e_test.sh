#!/bin/bash
# Condition plans in the whole program, on a private X server and a private
# session bus, in dry-run mode: the end of a process by its id and of every
# process of a name, the user away through a mock idle monitor, a quiet
# network through a counters directory of the test's own, and the end of
# playback through a mock media player. Each plan is armed from the command
# line with no program running, and must end in its dry-run request.
# Usage: conditions_e2e_test.sh <path of the kestrune executable>
set -uo pipefail

program=$1
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/conditions_lib.sh"
e2e_require Xvfb xdotool dbus-daemon python3
e2e_require_dbusmock
e2e_setup
e2e_start_tray || true
export KESTRUNE_DRY_RUN=1

quiet_holds() { [ "$(first_condition "c['holds']")" = True ]; }
settings '[CB]\n[Set]\nSD=1\nWarn=0\n'

# ---- a process by its id: heard the moment it ends ----
# The process stamps its last moment itself: the shell's own wait for it
# hears the end later than the program does.
(
  sleep 5
  printf '%s' "$EPOCHREALTIME" >"$work/ended_at"
) &
sleeper=$!
start_stamped --when-exits "$sleeper" --action shutdown
check "--when-exits arms a plan that waits" wait_for 15 armed
check "nothing is requested while the process runs" bash -c "! grep -q dry-run '$work/stamped'"
wait "$sleeper"
check "the request comes once the process has ended" wait_for 10 requested
delay=$(awk -v r="$(request_moment)" -v e="$(cat "$work/ended_at")" \
  'BEGIN {printf "%.1f", (r - e) * 1000}')
echo "measured: the request came $delay ms after the process ended"
check "after the end, not before it" awk -v d="$delay" 'BEGIN {exit !(d > 0)}'
check "and well within a second of it" awk -v d="$delay" 'BEGIN {exit !(d < 1000)}'
end_program

# ---- every process of one name ----
name=kestrune-e2e-job
ln -sf "$(command -v sleep)" "$work/$name"
"$work/$name" 60 &
first=$!
"$work/$name" 60 &
second=$!
start_stamped --when-exits "$name" --action shutdown
check "--when-exits with a name arms" wait_for 15 armed
kill "$first"
wait "$first" 2>/dev/null
sleep 2
check "one of the two ended: still waiting" bash -c "! grep -q dry-run '$work/stamped'"
kill "$second"
wait "$second" 2>/dev/null
check "both ended: the request comes" wait_for 10 requested
end_program

# ---- the user away, as GNOME's idle monitor counts it ----
"$session_python" -m dbusmock --session org.gnome.Mutter.IdleMonitor \
  /org/gnome/Mutter/IdleMonitor/Core org.gnome.Mutter.IdleMonitor >/dev/null 2>&1 &
session_track $!
monitor_pid=$!
mock_call() {  # mock_call <bus name> <path> <python call on `mock`>
  "$session_python" - "$@" 2>/dev/null <<'PYTHON'
import os, sys, dbus
bus = dbus.bus.BusConnection(os.environ["DBUS_SESSION_BUS_ADDRESS"])
mock = dbus.Interface(bus.get_object(sys.argv[1], sys.argv[2]), "org.freedesktop.DBus.Mock")
exec(sys.argv[3])
PYTHON
}
idle_for() {  # idle_for <milliseconds>: what the monitor answers from now on
  mock_call org.gnome.Mutter.IdleMonitor /org/gnome/Mutter/IdleMonitor/Core \
    "mock.AddMethod('org.gnome.Mutter.IdleMonitor', 'GetIdletime', '', 't', 'ret = $1')"
}
wait_for 10 idle_for 2500 || { echo "FAILED: the mock idle monitor did not start"; exit 1; }
start_stamped --when-idle 1 --action shutdown
check "--when-idle arms" wait_for 15 armed
away_seconds() { [ "$(first_condition "c['held_seconds']")" = "$1" ]; }
check "the monitor's count is the time away" wait_for 5 away_seconds 2
sleep 2
check "no request while the user was away for seconds only" \
  bash -c "! grep -q dry-run '$work/stamped'"
idle_for 3600000
check "away for an hour: the request comes" wait_for 10 requested
end_program
kill "$monitor_pid" 2>/dev/null

# ---- a quiet network, from counters of the test's own ----
counters=$work/counters
mkdir -p "$counters/net"
printf 'cpu  100 0 100 10000 0 0 0 0 0 0\n' >"$counters/stat"
: >"$counters/diskstats"
network_bytes() {  # network_bytes <received>: the interface's counters as the kernel writes them
  printf 'Inter-|\n face |\n  eth0: %s 1 0 0 0 0 0 0 0 1 0 0 0 0 0 0\n' "$1" >"$counters/net/dev"
}
network_bytes 0
# Busy: a megabyte more every half second, for a while after the start.
(for i in $(seq 1 20); do network_bytes $((i * 1000000)); sleep 0.5; done) &
traffic=$!
session_track $traffic
KESTRUNE_COUNTERS_DIR=$counters start_stamped --when-quiet 1 --net 50 --action shutdown
check "--when-quiet arms" wait_for 15 armed
sleep 2
busy_seen=true
for _ in 1 2 3; do
  quiet_holds && busy_seen=false
  sleep 1
done
check "the traffic in the counters is seen: not quiet" $busy_seen
wait "$traffic"
check "once the traffic stops, it is quiet" wait_for 5 quiet_holds
check "quiet for a minute: the request comes" wait_for 90 requested
end_program

# ---- the end of playback, as the media player says it ----
"$session_python" -m dbusmock --session org.mpris.MediaPlayer2.e2eplayer /org/mpris/MediaPlayer2 \
  org.mpris.MediaPlayer2.Player >/dev/null 2>&1 &
session_track $!
player=(org.mpris.MediaPlayer2.e2eplayer /org/mpris/MediaPlayer2)
wait_for 10 mock_call "${player[@]}" \
  "mock.AddProperty('org.mpris.MediaPlayer2.Player', 'PlaybackStatus', 'Playing')" ||
  { echo "FAILED: the mock player did not start"; exit 1; }
start_stamped --when-playback-ends --action shutdown
check "--when-playback-ends arms" wait_for 15 armed
sleep 3
check "no request while it plays" bash -c "! grep -q dry-run '$work/stamped'"
mock_call "${player[@]}" \
  "mock.UpdateProperties('org.mpris.MediaPlayer2.Player', {'PlaybackStatus': 'Stopped'})"
check "stopped: the request comes" wait_for 30 requested
end_program

e2e_finish
