#!/bin/bash
# The whole program, not in dry-run mode, against python-dbusmock's logind on
# a private system bus and its notification daemon on the private session
# bus: an armed plan holds logind's "idle" lock with the plan as its reason,
# lets it go on stop and before its own request, and a PowerOff that logind
# refuses comes back as a notice with logind's error.
# DBUS_SYSTEM_BUS_ADDRESS points the program at the private bus, so nothing
# can reach this machine's own logind.
# Usage: awake_e2e_test.sh <path of the kestrune executable>
set -uo pipefail

program=$1
source "$(dirname "$0")/e2e_lib.sh"
e2e_require Xvfb xdotool dbus-daemon
e2e_setup --logind
e2e_start_notifications "body" || { echo "FAILED: the notification mock did not start"; exit 1; }
unset KESTRUNE_DRY_RUN
export XDG_SESSION_ID=c7

# The locks logind holds: their number, then one "what|who|why|mode" line each.
inhibitors() {
  mock "locks = bus.get_object('org.freedesktop.login1', '/org/freedesktop/login1').ListInhibitors(
    dbus_interface='$manager')
print(len(locks))
for lock in locks: print('|'.join(map(str, lock[:4])))"
}
holds() { inhibitors | grep -qxF -- "$1"; }
lock_count() { inhibitors | head -1; }
holds_none() { [ "$(lock_count)" = 0 ]; }
run() { timeout 30 "$program" "$@" >>"$work/command.out" 2>&1; }
moment_in() { date -d "@$(($(date +%s) + $1))" '+%Y-%m-%d %H:%M:%S'; }
clock_of() { date -d "$1" '+%H:%M:%S'; }
noticed() { grep -qF -- "$1" "$work/notifications.log"; }

settings "[CB]\nRBFS=0\n[Set]\nFZ=30\nSD=1\n"
start_shown "$program"
sleep 1
check "nothing is held before a plan is armed" holds_none

# Far off: the stop comes first.
far=$(moment_in 600)
run --at "$far" --action shutdown --no-warn
check "an armed plan holds logind's idle lock, its reason naming the plan" \
  wait_for 5 holds "idle|Kestrune|Kestrune: 关机 at $(clock_of "$far")|block"
check "  and nothing else: no sleep or shutdown lock stands in the user's way" \
  test "$(lock_count)" = 1
run --postpone 10
check "a postpone moves the reason" wait_for 5 holds \
  "idle|Kestrune|Kestrune: 关机 at $(clock_of "$(date -d "$far 10 minutes" '+%Y-%m-%d %H:%M:%S')")|block"
check "  and keeps one lock" test "$(lock_count)" = 1
run --stop
check "the stop lets it go" wait_for 5 holds_none

# Near: the request comes, refused by policy.
mock "mock.AddMethod('$manager', 'PowerOff', 'b', '', 'raise dbus.exceptions.DBusException(\"Access denied\", name=\"org.freedesktop.DBus.Error.AccessDenied\")')"
near=$(moment_in 4)
run --at "$near" --action shutdown --no-warn
check "armed again: held again" wait_for 5 holds "idle|Kestrune|Kestrune: 关机 at $(clock_of "$near")|block"
check "the plan's request reaches logind" wait_for 15 grep -q " PowerOff True$" "$work/logind.log"
check "  with the lock already gone" wait_for 5 holds_none
check "the refusal is a notice: what did not happen" wait_for 10 noticed '"关机未能执行"'
check "  and logind's error name and text" noticed \
  "系统拒绝了请求：logind PowerOff: org.freedesktop.DBus.Error.AccessDenied: Access denied"
check "  the program still runs" kill -0 "$app_pid"
sleep 5
check "  and takes no lock again after its own request" holds_none
check "no message box was shown for any of it" test ! -s "$work/boxes.log"

e2e_finish
