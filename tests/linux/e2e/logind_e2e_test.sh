#!/bin/bash
# The whole program, not in dry-run mode, against python-dbusmock's logind on
# a private system bus: each action reaches logind with its method and
# arguments, a sleep logind calls impossible is not asked for, and a request
# logind refuses leaves the program running with the error on stderr.
# DBUS_SYSTEM_BUS_ADDRESS points the program at the private bus, so nothing
# can reach this machine's own logind.
# Usage: logind_e2e_test.sh <path of the kestrune executable>
set -uo pipefail

program=$1
source "$(dirname "$0")/e2e_lib.sh"
e2e_require Xvfb xdotool dbus-daemon
e2e_setup --logind
unset KESTRUNE_DRY_RUN
export XDG_SESSION_ID=c7
# Newer logind's forced power-off, which the template lacks.
mock "mock.AddMethod('$manager', 'PowerOffWithFlags', 't', '', '')"

logind_has() { grep -q -- "$1" "$work/logind.log"; }
calls() { grep -c -- "$1" "$work/logind.log"; }

start_shown "$program"

# The action radio buttons (GBOption at 16,168) and BTNAtOnce at 359,319.
declare -A action_at=([shutdown]="40 198" [logoff]="192 198" [reboot]="344 198"
                      [force]="40 222" [suspend]="192 222" [hibernate]="344 222")
act() {  # act <action>: choose it and press "shut down now"
  click ${action_at[$1]}
  click 419 336
}

act shutdown
check "shut down: PowerOff, interactive" wait_for 5 logind_has " PowerOff True$"
act reboot
check "restart: Reboot, interactive" wait_for 5 logind_has " Reboot True$"
act force
check "forced shutdown: PowerOffWithFlags with the skip-inhibitors flag" \
  wait_for 5 logind_has " PowerOffWithFlags 16$"
act suspend
check "standby: CanSuspend, then Suspend, interactive" wait_for 5 logind_has " Suspend True$"
check "  asked CanSuspend first" logind_has " CanSuspend$"
act hibernate
check "hibernate: CanHibernate, then Hibernate, interactive" wait_for 5 logind_has " Hibernate True$"
act logoff
check "log off without a session manager: TerminateSession of its own session" \
  wait_for 5 logind_has ' TerminateSession "c7"$'
check "PowerOff asked once (the flags were accepted)" test "$(calls ' PowerOff True$')" -eq 1

# Sleep states logind calls impossible are not asked for.
mock "mock.AddMethod('$manager', 'CanSuspend', '', 's', 'ret = \"na\"')"
mock "mock.AddMethod('$manager', 'CanHibernate', '', 's', 'ret = \"no\"')"
act suspend
act hibernate
check "CanSuspend \"na\" and CanHibernate \"no\" were asked" \
  wait_for 5 bash -c "[ \$(grep -c ' CanHibernate$' '$work/logind.log') -eq 2 ]"
sleep 1
check "  and nothing more was requested" \
  test "$(calls ' Suspend True$')" -eq 1 -a "$(calls ' Hibernate True$')" -eq 1
check "  the reason is on stderr" grep -q 'Suspend not possible: logind CanSuspend answered "na"' \
  "$work/stderr"

# A refusal by policy: written to stderr, and the program goes on.
mock "mock.AddMethod('$manager', 'PowerOff', 'b', '', 'raise dbus.exceptions.DBusException(\"Access denied\", name=\"org.freedesktop.DBus.Error.AccessDenied\")')"
act shutdown
check "a refused PowerOff is written with its D-Bus error name" wait_for 5 grep -q \
  "logind PowerOff failed: org.freedesktop.DBus.Error.AccessDenied" "$work/stderr"
sleep 1
check "  the program still runs" kill -0 "$app_pid"
check "  with its window" has_main_window
click 30 315  # CBWarn
check "  and still answers the user" wait_for 5 grep -q "^Warn=1" "$ini"
check "no message box was shown for any of it" test ! -s "$work/boxes.log"

# Arming asks what the computer can do: a hibernation logind calls "na" is
# refused at once, from the window and from the command line.
mock "mock.AddMethod('$manager', 'CanHibernate', '', 's', 'ret = \"na\"')"
refused_box() { grep -q 'message: .*\(hibernation\|休眠\)' "$work/boxes.log" 2>/dev/null; }
click ${action_at[hibernate]}
click 246 336  # BTNStart
check "the window's Start with hibernation \"na\" shows why it does not arm" wait_for 5 refused_box
out=$(timeout 30 "$program" --in 5 --action hibernate 2>&1)
code=$?
check "--in 5 --action hibernate is refused, exit 1" test "$code" -eq 1
check "  saying why" grep -q 'hibernation\|休眠' <<<"$out"
status=$(timeout 30 "$program" --status --json 2>&1)
check "  and nothing is armed" grep -q '"armed": *false' <<<"$status"
check "  and --status --json leaves hibernate out of what is available" python3 -c '
import json, sys
available = json.loads(sys.argv[1])["available"]
sys.exit(not ("hibernate" not in available and "shutdown" in available))' "$status"

e2e_finish
