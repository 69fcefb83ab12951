#!/bin/bash
# scripts/lib/session.sh as the scripts use it: every helper it starts is
# ended, and its directory removed, however the script ends (normally, on an
# error under set -e, or by a timeout's SIGTERM); and nothing of it talks to a
# system bus other than its own private one, which is what keeps the tests
# that run the program without dry-run away from this machine's logind; nor do
# its buses start any D-Bus service the machine has installed.
set -uo pipefail
session="$(cd "$(dirname "$0")/../../../scripts/lib" && pwd)/session.sh"
for tool in Xvfb dbus-daemon trayer xdotool; do
  command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
/usr/bin/python3 -c 'import dbusmock' 2>/dev/null || { echo "SKIP: python3-dbusmock is not installed"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {  # check <description> <command...>
  if "${@:2}"; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}

# A script that starts everything, records its helpers and directory, then
# ends the way it is told: "exit", "error" (a failing command under set -e)
# or "wait" (until the test sends SIGTERM).
cat >"$work/user.sh" <<'EOF2'
set -euo pipefail
ending=$1 out=$2
source "$3"
session_start_display
session_start_bus
session_start_system_bus
session_start_logind "$session_dir/logind.log"
session_start_tray
mock "mock.GetCalls()"
xdotool getdisplaygeometry >/dev/null
echo "$session_dir" >"$out/$ending.dir"
echo "$DBUS_SYSTEM_BUS_ADDRESS" >"$out/$ending.system-bus"
echo "${session_helpers[*]}" >"$out/$ending.pids"
case $ending in
  error) false ;;
  wait) sleep 60 & session_track $!; wait $! ;;
esac
EOF2

none_alive() { local pid; for pid in $(cat "$1"); do ! kill -0 "$pid" 2>/dev/null || return 1; done; }
for ending in exit error wait; do
  if [ $ending = wait ]; then
    bash "$work/user.sh" $ending "$work" "$session" &
    user=$!
    for _ in $(seq 300); do [ -s "$work/$ending.pids" ] && break; sleep 0.1; done
    kill -TERM $user
    wait $user
  else
    bash "$work/user.sh" $ending "$work" "$session"
  fi
  check "$ending: the session came up (display, buses, logind mock, tray)" test -s "$work/$ending.pids"
  check "  with five helpers" test "$(wc -w <"$work/$ending.pids")" -eq 5
  check "  all ended with the script" none_alive "$work/$ending.pids"
  check "  its directory is gone" test ! -e "$(cat "$work/$ending.dir")"
  check "  the system bus was a socket in it" \
    grep -q "^unix:path=$(cat "$work/$ending.dir")/" "$work/$ending.system-bus"
done

# With the machine's system bus in DBUS_SYSTEM_BUS_ADDRESS, neither the mock
# helper nor the logind mock goes near it.
refusals=$(
  DBUS_SYSTEM_BUS_ADDRESS=unix:path=/run/dbus/system_bus_socket bash -c '
    source "$1"
    mock "print(\"reached\")" 2>/dev/null && echo "mock ran"
    session_start_logind /dev/null 2>/dev/null && echo "logind mock started"
    echo refused' _ "$session"
)
check "mock and the logind mock refuse the machine's system bus" test "$refusals" = refused

# A D-Bus service installed on the machine, in every data directory a
# standard session bus reads, is neither offered nor started on either bus.
machine=$work/machine-share
mkdir -p "$machine/dbus-1/services"
printf '#!/bin/sh\ntouch "%s"\n' "$work/activated" >"$work/service.sh"
chmod +x "$work/service.sh"
printf '[D-BUS Service]\nName=org.example.MachineService\nExec=%s\n' "$work/service.sh" \
  >"$machine/dbus-1/services/org.example.MachineService.service"
offered=$(
  XDG_DATA_HOME=$machine XDG_DATA_DIRS=$machine bash -c '
    source "$1"
    session_start_bus && session_start_system_bus || exit 1
    for bus in "$DBUS_SESSION_BUS_ADDRESS" "$DBUS_SYSTEM_BUS_ADDRESS"; do
      dbus-send --bus="$bus" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.ListActivatableNames
      dbus-send --bus="$bus" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.StartServiceByName string:org.example.MachineService uint32:0 2>&1
    done' _ "$session"
)
check "the buses came up" grep -q '"org.freedesktop.DBus"' <<<"$offered"
offers_none() { ! grep -q 'org.example.MachineService"' <<<"$offered"; }
check "  and offer no service of the machine's" offers_none
check "  nor start one when asked by name" test ! -e "$work/activated"

[ $failures -eq 0 ] && echo "all checks passed"
exit $((failures > 0))
