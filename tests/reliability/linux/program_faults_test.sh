#!/bin/bash
# The whole program, not in dry-run mode, while logind misbehaves on a private
# system bus: logind absent, a refusal by policy, an answer slower than the
# program waits, and log off with no session manager and a session logind does
# not know. After each fault the program must still run with its window, show
# no message box, have written the reason to stderr, and carry out the next
# request once logind is repaired. One program lives through all the faults,
# as a user's would.
# DBUS_SYSTEM_BUS_ADDRESS points the program at the private bus, so nothing
# can reach this machine's own logind.
#
# Usage: program_faults_test.sh <path of the kestrune executable>
# Prints "program faults: cases N, passed M" last; exits 0 when all passed,
# 1 otherwise, 77 when a tool is missing.
# shellcheck disable=SC2317  # the helpers run through check and wait_for
set -uo pipefail

program=$1
source "$(dirname "$0")/../../linux/e2e/e2e_lib.sh"
e2e_require Xvfb xdotool dbus-daemon
e2e_require_dbusmock

case_names=("logind absent" "access denied" "slow answer" "log off without session manager")
passed=0
# Also on an early exit: the cases not reached count as failed.
session_at_exit 'echo "program faults: cases ${#case_names[@]}, passed $passed"'

e2e_setup
unset KESTRUNE_DRY_RUN
# The program knows its session only through logind then, as when it is
# started outside a login session.
unset XDG_SESSION_ID
e2e_start_system_bus
# A sleeping mock method holds the whole mock; replacing it waits for it.
replace_method() {  # replace_method <name> <in signature> <out signature> <python code>
  check "  (logind's $1 replaced)" mock "mock.AddMethod('$manager', *args, timeout=30)" "$@"
}
refuse_with() {  # refuse_with <D-Bus error name>: code for a method that raises it
  echo "raise dbus.exceptions.DBusException('refused for the test', name='$1')"
}
calls() { grep -c -- "$1" "$work/logind.log" 2>/dev/null; }
stderr_has() { grep -qF -- "$1" "$work/stderr"; }
not() { ! "$@"; }

# The action radio buttons (GBOption at 16,168) and BTNAtOnce at 359,319.
declare -A action_at=([shutdown]="40 198" [logoff]="192 198" [suspend]="192 222")
choose() {  # choose <action>
  # shellcheck disable=SC2086  # the value holds x and y
  click ${action_at[$1]}
}
act() {  # act <action>: choose it and press "shut down now"
  choose "$1"
  click 419 336
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# Clicks CBWarn and waits for the ini to hold Warn=<value>; prints how many ms
# passed since <start ms>. The click queues even while the program is busy.
warn_answered_after() {  # warn_answered_after <start ms> <value>
  xdotool mousemove --window "$window" 30 315 click 1
  wait_for 20 grep -q "^Warn=$2" "$ini" || return 1
  echo $(($(now_ms) - $1))
}

case_failures=0
begin_case() {
  echo "--- $1"
  case_failures=$failures
}
end_case() {
  [ $failures -eq $case_failures ] && passed=$((passed + 1))
}
survived() {  # the checks after every fault
  sleep 0.5  # a crash right after the reply has time to happen
  check "  the program still runs" kill -0 "$app_pid"
  check "  with its window" has_main_window
  check "  and showed no message box" test ! -s "$work/boxes.log"
}

start_shown "$program"

begin_case "${case_names[0]}"
act shutdown
check "the missing logind is named on stderr" wait_for 10 stderr_has \
  "kestrune: logind PowerOff failed: org.freedesktop.DBus.Error.ServiceUnknown"
survived
e2e_start_logind
act shutdown
check "once logind is there, the next request reaches it" wait_for 5 \
  test "$(calls ' PowerOff True$')" -eq 1
end_case

# tests/linux/e2e/logind_e2e_test.sh shows the refusal itself with every
# action; here the point is the request after it.
begin_case "${case_names[1]}"
replace_method PowerOff b '' "$(refuse_with org.freedesktop.DBus.Error.AccessDenied)"
act shutdown
check "the refusal is on stderr with its D-Bus error name" wait_for 5 stderr_has \
  "kestrune: logind PowerOff failed: org.freedesktop.DBus.Error.AccessDenied"
survived
replace_method PowerOff b '' ''
before=$(calls ' PowerOff True$')
act shutdown
check "once allowed, the next PowerOff reaches logind" wait_for 5 \
  test "$(calls ' PowerOff True$')" -gt "$before"
end_case

# The program waits 5 s for logind's answer to "may I suspend?", without
# holding the window meanwhile.
begin_case "${case_names[2]}"
no_reply="kestrune: logind CanSuspend failed: org.freedesktop.DBus.Error.NoReply"
replace_method CanSuspend '' s "time.sleep(7); ret = 'yes'"
choose suspend
asked=$(now_ms)
xdotool mousemove --window "$window" 419 336 click 1
waiting_ms=$(warn_answered_after "$asked" 1)
check "the window answers the user while logind is silent (CBWarn saved)" \
  test "${waiting_ms:-99999}" -lt 2500
check "  before the program gave up on the answer" not stderr_has "$no_reply"
check "the missing answer is on stderr" wait_for 8 stderr_has "$no_reply"
survived
idle_ms=$(warn_answered_after "$(now_ms)" 0)
echo "  while logind was silent the window answered a click in ${waiting_ms:-?} ms" \
  "(${idle_ms:-?} ms otherwise; the program waits 5000 ms for the answer)"
replace_method CanSuspend '' s "ret = 'yes'"
sleep 0.5
check "the late \"yes\" did not turn into a suspend" test "$(calls ' Suspend True$')" -eq 0
act suspend
check "once logind answers in time, the next suspend reaches it" wait_for 5 \
  test "$(calls ' Suspend True$')" -eq 1
end_case

begin_case "${case_names[3]}"
act logoff
check "the unknown session is named on stderr" wait_for 5 stderr_has \
  "kestrune: log off failed: the login session is unknown"
survived
check "  and no session was ended" test "$(calls ' TerminateSession ')" -eq 0
check "  (session c7 added to logind)" mock \
  "path = mock.AddSession('c7', 'seat0', dbus.UInt32(os.getuid()), 'tester', True)
mock.AddMethod('$manager', 'GetSession', 's', 'o', f'ret = dbus.ObjectPath({str(path)!r})')"
act logoff
check "once logind knows the session, the next log off ends it" wait_for 5 \
  test "$(calls ' TerminateSession "c7"$')" -eq 1
end_case

echo "stderr of the program:"
sed 's/^/  /' "$work/stderr"
e2e_finish
