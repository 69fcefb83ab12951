#!/usr/bin/env bash
# The real Kestrune.exe obeying a machine's policy, written with `reg add` as
# a deployment script, Group Policy or Intune leaves it, in a fresh Wine
# prefix and in dry-run mode:
#   - a locked setting's control is disabled, the others are not;
#   - the administrator's plan is armed at start;
#   - a stop is refused (exit 1, with the reason);
#   - the policy changed while the program runs is obeyed: stopping allowed
#     again, the stop goes through (the plan moves on to its next day).
#   scripts/windows/policy_program_test.sh <Kestrune.exe> <kestrune_control_state_probe.exe>
set -euo pipefail
trap 'echo "FAILED: line $LINENO: $BASH_COMMAND" >&2' ERR

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
exe=$(realpath "$1")
probe=$(realpath "$2")
# shellcheck source=scripts/windows/wine_session.sh
source "$root/scripts/windows/wine_session.sh"

new_prefix policy
folder_unix="$WINEPREFIX/drive_c/Kestrune policy"
mkdir -p "$folder_unix"
cp "$exe" "$folder_unix/"
# The user's own choice, which the policy overrides without rewriting it.
printf '[CB]\r\nWarn=0\r\n[Set]\r\nSD=1\r\n' >"$folder_unix/Kestrune.ini"
program=$(winepath -w "$folder_unix/Kestrune.exe")
machine='HKLM\SOFTWARE\Policies\Kestrune'
check() {  # check <description> <command...>
  local description=$1
  shift
  if "$@"; then echo "ok: policy: $description"; else fail "policy: $description (code $code, out '$out', err '$err')"; fi
}
code='' out='' err=''
command() {  # command <arguments...>: the answer in $out, $err, $code
  code=0
  KESTRUNE_DRY_RUN=1 timeout 60 wine "$program" "$@" >"$work/command.out" 2>"$work/command.err" || code=$?
  out=$(tr -d '\r' <"$work/command.out")
  err=$(tr -d '\r' <"$work/command.err")
}
json_field() {
  python3 -c 'import json,sys; print(json.dumps(json.loads(sys.argv[1])[sys.argv[2]]))' "$out" "$1" 2>/dev/null ||
    true
}
reg_add() { wine reg add "$@" /f >/dev/null 2>&1 || fail "reg add $*"; }

# Two hours ahead, so the plan is armed and does not fire during the test.
plan_time=$(date -d '+2 hours' +%H:%M)
reg_add "$machine" /v Warn /t REG_DWORD /d 1
reg_add "$machine" /v AllowStop /t REG_DWORD /d 0
reg_add "$machine" /v PlanAction /t REG_DWORD /d 5
reg_add "$machine" /v PlanTime /t REG_SZ /d "$plan_time"
reg_add "$machine" /v PlanDays /t REG_DWORD /d 127

KESTRUNE_DRY_RUN=1 wine "$program" >/dev/null 2>&1 &
program_pid=$!
wine_session_at_exit "kill $program_pid 2>/dev/null"
for _ in $(seq 300); do
  xdotool search --name '^NivoKestrune V' >/dev/null 2>&1 && break
  sleep 0.1
done

controls=$(timeout 60 wine "$probe" CBWarn BTNStop CBAutoRun 2>&1 | tr -d "\r")
echo "controls: ${controls//$'\n'/, }"
check "the locked warning box is disabled" grep -qx 'CBWarn disabled' <<<"$controls"
check "so is the stop button" grep -qx 'BTNStop disabled' <<<"$controls"
check "the unlocked controls are not" grep -qx 'CBAutoRun enabled' <<<"$controls"

command --status --json
check "the administrator's plan is armed at start" \
  test "$(json_field armed) $(json_field action)" = 'true "suspend"'
refusal='kestrune: the administrator'"'"'s policy does not let the plan be stopped'
command --stop
check "a stop is refused (exit 1), with the policy as the reason" test "$code:$err" = "1:$refusal"
command --status --json
check "and the plan stays armed" test "$(json_field armed)" = true

# Stopping allowed again while the program runs: the watch reloads it. The
# administrator's plan, stopped, moves on to its next occurrence, tomorrow.
reg_add "$machine" /v AllowStop /t REG_DWORD /d 1
for _ in $(seq 100); do
  command --stop
  [[ $err != "$refusal" ]] && break
  sleep 0.2
done
check "after the policy allows it, the stop is no longer refused" test "$err" != "$refusal"
command --status --json
left=$(json_field seconds_left)
check "the plan moved on to tomorrow ($left s left)" test "${left:-0}" -gt 86000
check "the user's file still holds the user's choice" grep -q '^Warn=0' "$folder_unix/Kestrune.ini"

wineserver -k 2>/dev/null || true
if ((failures > 0)); then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "policy: all passed"
