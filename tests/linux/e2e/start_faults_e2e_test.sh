#!/bin/bash
# The whole program, in dry-run mode, started where the things it relies on
# at start are broken or planted: a FIFO at the settings path, a runtime
# directory that cannot hold the lock file, lock files and directories made
# first by someone else, temporaries that kills during a save left, and a
# start-up whose error box waits for the user while commands come in. Each
# time one program runs, never two, and it does not hang.
# Usage: start_faults_e2e_test.sh <path of the kestrune executable>
set -uo pipefail

program=$1
source "$(dirname "$0")/e2e_lib.sh"
e2e_require Xvfb xdotool dbus-daemon flock pgrep
e2e_setup
export KESTRUNE_DRY_RUN=1
uid=$(id -u)

run() {  # run <arguments...>: the command's output in $out, $err, $code, $took (s)
  local began=$SECONDS
  out=$(timeout 40 "$program" "$@" 2>"$work/command.err")
  code=$?
  took=$((SECONDS - began))
  err=$(cat "$work/command.err")
}
holders=()
hold_lock() {  # hold_lock <file>: another process holds an flock on it
  (
    exec 9<>"$1"
    flock 9
    exec sleep 300
  ) >/dev/null 2>&1 &
  holders+=($!)
  session_track $!
  wait_for 5 bash -c "! flock -n '$1' true"
}
release_locks() { kill "${holders[@]}" 2>/dev/null; holders=(); }
main_windows() { xdotool search --onlyvisible --name '^NivoKestrune V3\.2' 2>/dev/null | wc -l; }
# A second start with the first one running: it must say so and end.
second_start_is_refused() {
  : >"$work/boxes.log"
  timeout 20 "$program" >/dev/null 2>&1
  [ $? -eq 0 ] && boxes_have "message: The program already start" && [ "$(main_windows)" -eq 1 ]
}

echo "--- a FIFO at the settings path"
rm -f "$ini"
mkfifo "$ini"
start "$program"
check "the program starts with its window" wait_for 15 has_main_window
run --status
check "  and answers commands" test "$code" -eq 0
window=$(main_window)
click 30 315  # CBWarn
check "  an option change shows the usual write error" \
  wait_for 5 boxes_have "error: Unable to write to $ini."
check "  and the FIFO stays" test -p "$ini"
check "a second start is refused" second_start_is_refused
stop
rm -f "$ini"
: >"$work/boxes.log"

echo "--- a runtime directory that cannot hold the lock file"
runtime=$XDG_RUNTIME_DIR session=$XDG_SESSION_ID
# Not writable, as a full or read-only /run/user is: an administrator writes
# anywhere, so for one it is mounted read-only.
unwritable=$work/runtime-read-only
mkdir -m 700 "$unwritable"
if [ "$uid" -ne 0 ]; then
  chmod 500 "$unwritable"
elif mount --bind "$unwritable" "$unwritable" 2>/dev/null; then
  session_at_exit "umount '$unwritable'"
  mount -o remount,bind,ro "$unwritable" 2>/dev/null
fi
if touch "$unwritable/probe" 2>/dev/null; then
  echo "  (the runtime directory stays writable here: a file stands in for it)"
  unwritable=$work/runtime-is-a-file
  : >"$unwritable"
fi
mkdir -p "$work/tmp"
export XDG_RUNTIME_DIR=$unwritable TMPDIR=$work/tmp
start_shown "$program"
check "the first start runs" kill -0 "$app_pid"
check "a second start is refused" second_start_is_refused
check "  and a third" second_start_is_refused
check "  the lock file lives in a private directory in TMPDIR" \
  test "$(stat -c %a:%u "$work/tmp/NivoKestrune-$uid" 2>/dev/null)" = "700:$uid"
stop
: >"$work/boxes.log"

echo "--- no runtime directory, and the temporary directory planted by someone else"
# Outside a login session: the session is named by the uid.
unset XDG_RUNTIME_DIR XDG_SESSION_ID
mkdir -p "$work/shared-tmp"
chmod 1777 "$work/shared-tmp"
export TMPDIR=$work/shared-tmp
# The predictable name the lock once had there, held by another process.
planted="$TMPDIR/NivoKestrune-$uid-uid$uid.lock"
: >"$planted"
chmod 666 "$planted"
hold_lock "$planted"
start_shown "$program"
check "a lock file someone else holds in /tmp keeps no one from starting" kill -0 "$app_pid"
check "  a second start is refused" second_start_is_refused
stop
# The program's own directory there, made first by someone else (open to all)
# with a lock file in it held: refused; the bus name keeps the program single
# then.
rm -rf "${TMPDIR:?}/NivoKestrune-$uid"
mkdir "$TMPDIR/NivoKestrune-$uid"
chmod 777 "$TMPDIR/NivoKestrune-$uid"
: >"$TMPDIR/NivoKestrune-$uid/NivoKestrune-uid$uid.lock"
hold_lock "$TMPDIR/NivoKestrune-$uid/NivoKestrune-uid$uid.lock"
start_shown "$program"
check "a planted directory keeps no one from starting" kill -0 "$app_pid"
check "  a second start is refused" second_start_is_refused
stop
release_locks
export XDG_RUNTIME_DIR=$runtime XDG_SESSION_ID=$session
unset TMPDIR
: >"$work/boxes.log"

echo "--- what saves cut short by kills left behind"
settings '[CB]\nRBFS=1\n'
autostart=$XDG_CONFIG_HOME/autostart
mkdir -p "$autostart"
stale=("$ini.Ab12Cd" "$autostart/Kestrune.desktop.x9Y8z7")
kept=("$ini.bak" "$ini.Ab-2Cd" "$autostart/Other.desktop.Ab12Cd")
for file in "${stale[@]}" "${kept[@]}"; do
  echo "half a save" >"$file"
  touch -d '1 hour ago' "$file"
done
echo "a save in progress" >"$ini.Fresh1"
kept+=("$ini.Fresh1")
start_shown "$program"
all_gone() { local f; for f in "$@"; do [ ! -e "$f" ] || return 1; done; }
all_there() { local f; for f in "$@"; do [ -e "$f" ] || return 1; done; }
check "the start removes the program's own stale temporaries" all_gone "${stale[@]}"
check "  and nothing else: other names, other programs' and a fresh one stay" all_there "${kept[@]}"
stop
rm -f "${kept[@]}"

echo "--- a command while the start-up shows its error box"
settings '[CB]\nRBFS=1\n[Set]\nRQ=no date\n'
# Real boxes: this one must stay open until it is answered.
KESTRUNE_TEST_MESSAGE_LOG='' start "$program"
error_box() { xdotool search --onlyvisible --name '^NivoKestrune$' 2>/dev/null | head -1; }
has_error_box() { [ -n "$(error_box)" ]; }
check "the start-up error box opens" wait_for 15 has_error_box
run --status
check "--status meanwhile answers busy, exit 4" \
  test "$code:$err" = "4:kestrune: busy: the program is starting and waits for an answer to its message"
run --in 5
check "--in meanwhile answers busy at once, exit 4" test "$code" -eq 4 -a "$took" -le 2
check "  and starts no second program" test "$(pgrep -c -f "^$program\$")" -eq 1
xdotool key --window "$(error_box)" Return 2>/dev/null
check "once the box is answered the window comes" wait_for 10 has_main_window
run --status
check "  and the commands are served" test "$code" -eq 0
stop

e2e_finish
