#!/bin/bash
# Locking the session and running the user's command, on the whole program:
# in dry-run mode each names what it would do; then, not in dry-run mode,
# against python-dbusmock's logind on a private system bus, the lock reaches
# logind as LockSession of the program's own session and the command really
# runs, its arguments arriving as written. The action comes from the settings
# file and from --action; "shut down now" (BTNAtOnce at 359,319) requests it.
# Usage: actions_e2e_test.sh <path of the kestrune executable>
set -uo pipefail

program=$1
source "$(dirname "$0")/e2e_lib.sh"
e2e_require Xvfb xdotool dbus-daemon python3
e2e_setup --logind
export XDG_SESSION_ID=c7
marker="$work/the command ran"

restart_with() {  # restart_with <settings>: the program afresh on these settings
  stop
  settings "$1"
  : >"$work/stdout"
  start_shown "$program"
}
press_now() { click 419 336; }

# ---- dry run ----
export KESTRUNE_DRY_RUN=1
restart_with '[Set]\nSD=7\n'
press_now
check "dry run: lock names logind's LockSession" \
  wait_for 5 stdout_has "dry-run: lock (logind LockSession)"

restart_with "[Set]\nSD=8\nCommand=/usr/bin/touch\nCommandArgs=\"$marker\"  -c\n"
press_now
check "dry run: the command as the settings hold it" \
  wait_for 5 stdout_has "dry-run: run /usr/bin/touch \"$marker\"  -c"
check "  and nothing was run" test ! -e "$marker"

out=$(timeout 30 "$program" --in 30 --action lock 2>&1)
check "--action lock arms the running program" bash -c "grep -q '^armed: lock at ' <<<'$out'"
check "  and the settings file stores lock as 7" wait_for 5 grep -qx SD=7 "$ini"
json=$(timeout 30 "$program" --status --json)
check "--status --json names it" \
  bash -c "python3 -c 'import json,sys; assert json.loads(sys.argv[1])[\"action\"] == \"lock\"' '$json'"
out=$(timeout 30 "$program" --in 30 --action command 2>&1)
check "--action command arms it" bash -c "grep -q '^armed: command at ' <<<'$out'"
timeout 30 "$program" --stop >/dev/null

# ---- against the logind mock, for real ----
unset KESTRUNE_DRY_RUN
restart_with '[Set]\nSD=7\n'
press_now
check "lock: LockSession of the program's own session" \
  wait_for 5 grep -q ' LockSession "c7"$' "$work/logind.log"

restart_with "[Set]\nSD=8\nCommand=touch\nCommandArgs=-- \"$marker\"\n"
press_now
check "the command runs, found on PATH, its argument with blanks intact" wait_for 10 test -e "$marker"
check "  as one argument" test ! -e "$work/the"

rm -f "$marker"
restart_with "[Set]\nSD=8\nCommand=/usr/bin/touch\nCommandArgs=\"$marker\n"
click 246 336  # BTNStart
check "a quote left open is refused at Start" \
  wait_for 5 boxes_have "message: 没有可运行的命令:程序未设置或不是可执行文件,或参数中的引号不成对。定时任务未启动。"
press_now
check "  and a request runs nothing, with the reason on stderr" \
  wait_for 5 grep -q "kestrune: command not started: a quote in the command's arguments is not closed" \
  "$work/stderr"
check "  (nothing ran)" test ! -e "$marker"

check "nothing else failed on stderr" \
  bash -c "! grep -E 'Sanitizer|runtime error' '$work/stderr'"
stop
e2e_finish
