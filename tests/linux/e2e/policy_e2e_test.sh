#!/bin/bash
# The administrator's policy in a private root, on a private X server and
# session bus, in dry-run mode: recommended values from $XDG_CONFIG_DIRS, the
# mandatory ones and the limits from policy.ini and its drop-ins (later
# files win), a plan armed at start, a stop and a second postpone refused,
# a change picked up while running, and a policy file anyone may write, or
# one of another owner, ignored with a warning.
# Usage: policy_e2e_test.sh <path of the kestrune executable>
set -uo pipefail

program=$1
source "$(dirname "$0")/e2e_lib.sh"
e2e_require Xvfb xdotool dbus-daemon python3
# The program trusts only root's policy files, and the test must own them.
[ "$(id -u)" = 0 ] || { echo "SKIP: needs root to own the policy files"; exit 77; }
e2e_setup
export KESTRUNE_DRY_RUN=1

root=$work/root
export XDG_CONFIG_DIRS=$root/etc/xdg-first:$root/etc/xdg
export KESTRUNE_POLICY_DIR=$root/etc/kestrune
mkdir -p "$root/etc/xdg-first" "$root/etc/xdg/Kestrune" "$KESTRUNE_POLICY_DIR/policy.d"
chmod -R 755 "$root"
printf '[CB]\nWarn=1\n[Set]\nSnooze=7\n' >"$root/etc/xdg/Kestrune/Kestrune.ini"
printf '[Set]\nAllowStop=0\nMaxPostpones=1\n' >"$KESTRUNE_POLICY_DIR/policy.ini"
printf '[Set]\nPlanAction=3\nPlanTime=23:59\n' >"$KESTRUNE_POLICY_DIR/policy.d/10-lab.ini"
printf '[Set]\nPlanTime=23:58\n' >"$KESTRUNE_POLICY_DIR/policy.d/20-later.ini"
chmod 644 "$root"/etc/xdg/Kestrune/Kestrune.ini "$KESTRUNE_POLICY_DIR"/policy.ini \
  "$KESTRUNE_POLICY_DIR"/policy.d/*.ini

run() {  # run <arguments...>: the command's output in $out, $err, $code
  out=$(timeout 30 "$program" "$@" 2>"$work/command.err")
  code=$?
  err=$(cat "$work/command.err")
}
status_field() {  # status_field <path...>: a field of a fresh --status --json
  run --status --json
  python3 -c '
import json, sys
v = json.loads(sys.argv[1])
for key in sys.argv[2:]:
    v = v[key]
print(json.dumps(v))' "$out" "$@" 2>/dev/null
}
field_is() { [ "$(status_field "${@:2}")" = "$1" ]; }

settings '[CB]\nRBFS=0\n[Set]\nFZ=20\nSD=1\n'
cp "$ini" "$work/users.ini"
# Armed at once, the program goes to the tray: no window to wait for.
start "$program"

check "the administrator's plan is armed at start" wait_for 15 field_is true armed
check "its action is the plan's restart" field_is '"restart"' action
check "at the later drop-in's time" \
  bash -c "grep -q 'T23:58:00' <<<'$(status_field target)'"
check "the status names the locked keys" \
  bash -c "grep -q '\"SD\"' <<<'$(status_field policy locked)'"
check "and the recommended ones (the plan fixes Warn)" field_is '["Snooze"]' policy recommended
check "and the limits" field_is false policy allow_stop

run --stop
check "a stop is refused, exit 1, with the reason" \
  test "$code:$err" = "1:kestrune: the administrator's policy does not let the plan be stopped"
check "the plan stays armed" field_is true armed
run --postpone 5
check "the first postpone passes" test "$code" -eq 0
run --postpone 5
check "the second is refused, exit 1" \
  test "$code:$err" = "1:kestrune: the administrator's policy allows no more postpones of this occurrence"
run --in 10
check "the user's own plan cannot be armed" test "$code" -eq 1
check "the user's settings file holds none of the policy" cmp -s "$ini" "$work/users.ini"

# Changed while running: the plan goes, the limits stay.
rm "$KESTRUNE_POLICY_DIR"/policy.d/*.ini
check "a removed plan is seen while running" wait_for 10 field_is false policy plan
check "and its plan is no longer armed" field_is false armed
check "the user may still not stop" field_is false policy allow_stop
printf '[Set]\nPlanAction=1\nPlanTime=23:57\n' >"$KESTRUNE_POLICY_DIR/policy.d/30-new.ini"
check "a new plan arms while running" wait_for 10 field_is true armed
check "with its action" field_is '"shutdown"' action
check "at its time" bash -c "grep -q 'T23:57:00' <<<'$(status_field target)'"
stop

# Anyone could have written it: not the administrator's, so not obeyed.
chmod o+w "$KESTRUNE_POLICY_DIR/policy.ini"
chown 1234 "$KESTRUNE_POLICY_DIR/policy.d/30-new.ini"
: >"$work/stderr"
start_shown "$program"
wait_for 10 field_is false armed
check "a world-writable policy file is ignored" field_is true policy allow_stop
check "one of another owner too" field_is false policy plan
check "each with a warning" bash -c "
  grep -qF 'kestrune: policy file $KESTRUNE_POLICY_DIR/policy.ini ignored: writable by others than root' '$work/stderr' &&
  grep -qF 'kestrune: policy file $KESTRUNE_POLICY_DIR/policy.d/30-new.ini ignored: not owned by root' '$work/stderr'"
run --stop
check "and the user may stop again" test "$code" -eq 0

e2e_finish
