#!/usr/bin/env bash
# Cross-builds the Windows program and its tests, then runs them under Wine on
# a virtual display that this script starts itself:
#   1. every test program (core and Windows back-ends) through CTest, in a
#      fresh Wine prefix;
#   2. the end-to-end test of the real Kestrune.exe in a second fresh prefix,
#      whose session the program's own log-off ends; its commands; a clock
#      stepped past an armed target and countdowns across summer time, on a
#      clock the dry run takes from a file, and plans that wait for a
#      program to end (tests/windows/e2e); and the program under a machine's
#      policy written with `reg add` (scripts/windows/policy_program_test.sh);
#   3. the installer and the zip of scripts/windows/package.sh, signed with a
#      certificate made for the run (scripts/windows/signing_test.sh first
#      checks the unsigned, faulty and timestamped cases): the signatures of
#      the zip's exe, the setup and the installed uninstaller verify; a silent
#      install into a third fresh prefix, the installed program started, and
#      a silent uninstall that keeps the settings; then the machine-wide
#      mode (scripts/windows/machine_install_test.sh).
# Also checks that Kestrune.exe is one static file of at most 1 MB importing
# system DLLs only, and leaves screenshots in <build>/screenshots/.
set -euo pipefail
trap 'echo "FAILED: line $LINENO: $BASH_COMMAND" >&2' ERR

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${KESTRUNE_WINDOWS_BUILD:-$root/build-windows}
"$root/scripts/windows/build.sh" --all

# shellcheck source=scripts/windows/wine_session.sh
source "$root/scripts/windows/wine_session.sh"

# ---- Kestrune.exe itself ----
exe=$build/bin/Kestrune.exe
size=$(stat -c %s "$exe")
if ((size > 1048576)); then fail "Kestrune.exe is $size bytes, more than 1 MB"; fi
# SHELL32 and ole32 are loaded where first used: an import of either would
# load them, and all they bring, before the first window again.
allowed='^(KERNEL32|USER32|GDI32|ADVAPI32|COMCTL32|msvcrt)\.dll$'
while read -r dll; do
  if ! [[ $dll =~ $allowed ]]; then fail "Kestrune.exe imports $dll"; fi
done < <(x86_64-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ {print $3}')
echo "Kestrune.exe: $size bytes, imports: $(x86_64-w64-mingw32-objdump -p "$exe" |
  awk '/DLL Name:/ {printf "%s ", $3}')"

screenshot() {
  mkdir -p "$build/screenshots"
  import -window root "$build/screenshots/$1" && echo "screenshot: $build/screenshots/$1"
}

wait_for_file() {
  local file=$1 seconds=$2
  for _ in $(seq $((seconds * 10))); do
    [[ -e $file ]] && return 0
    sleep 0.1
  done
  return 1
}

# ---- 1. the test programs ----
new_prefix tests
mkdir -p "$build/screenshots"
# The warning window with a blocking line, saved by its test as a bitmap.
KESTRUNE_SCREENSHOT_DIR=$(winepath -w "$build/screenshots")
export KESTRUNE_SCREENSHOT_DIR
if ! ctest --test-dir "$build" --output-on-failure --timeout 600; then
  fail "test programs"
fi
for bitmap in "$build"/screenshots/*.bmp; do
  [[ -e $bitmap ]] || continue
  convert "$bitmap" "${bitmap%.bmp}.png" && rm "$bitmap" && echo "screenshot: ${bitmap%.bmp}.png"
done
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true

# ---- 2. end to end ----
new_prefix e2e
folder_unix="$WINEPREFIX/drive_c/Kestrune e2e 测试"
mkdir -p "$folder_unix"
cp "$exe" "$folder_unix/"
folder=$(winepath -w "$folder_unix")
driver=$build/tests/windows/services/kestrune_e2e_driver.exe
timeout 300 wine "$driver" "$folder" >"$work/e2e.out" 2>&1 &
driver_pid=$!
if wait_for_file "$folder_unix/main-ready" 90; then screenshot kestrune-main.png; fi
if wait_for_file "$folder_unix/warning-shown" 90; then
  sleep 1
  screenshot kestrune-warning.png
fi
wait "$driver_pid" || true
# The program's log-off ends the session: every process of the prefix goes.
if ! timeout 60 wineserver -w; then fail "the Wine session did not end"; fi
log="$folder_unix/e2e.log"
if [[ -f $log ]]; then
  cat "$log"
  grep -q '^FAIL' "$log" && fail "end-to-end checks"
  grep -q '^RESULT before session end: all passed' "$log" || fail "end-to-end: not all checks ran"
  grep -q 'WM_ENDSESSION' "$log" || fail "end-to-end: the session end did not come"
else
  cat "$work/e2e.out"
  fail "end-to-end: no log"
fi
if [[ -f "$folder_unix/Kestrune.ini" ]]; then
  echo "settings file after the run:"
  iconv -f GBK -t UTF-8 "$folder_unix/Kestrune.ini"
fi

# ---- 2b. commands through the pipe ----
# The real program in dry-run mode, driven by its own command line as a
# script would: the answers come through the standard handles the GUI
# program writes to when no console is attached.
new_prefix commands
commands_unix="$WINEPREFIX/drive_c/Kestrune commands"
mkdir -p "$commands_unix"
cp "$exe" "$commands_unix/"
printf '[CB]\r\nRBFS=1\r\n[Set]\r\nSD=1\r\n' >"$commands_unix/Kestrune.ini"
commands_exe=$(winepath -w "$commands_unix/Kestrune.exe")
command() {  # command <arguments...>: the answer in $out, $err, $code
  code=0
  KESTRUNE_DRY_RUN=1 timeout 60 wine "$commands_exe" "$@" >"$work/command.out" 2>"$work/command.err" ||
    code=$?
  out=$(tr -d '\r' <"$work/command.out")
  err=$(tr -d '\r' <"$work/command.err")
}
json_field() {
  python3 -c 'import json,sys; print(json.dumps(json.loads(sys.argv[1])[sys.argv[2]]))' "$out" "$1" 2>/dev/null ||
    true
}
ini_has() { tr -d '\r' <"$commands_unix/Kestrune.ini" | grep -qx "$1"; }
check_that() {  # check_that <description> <command...>
  local desc=$1
  shift
  if "$@"; then echo "ok: commands: $desc"; else fail "commands: $desc (code $code, out '$out', err '$err')"; fi
}

command --status
check_that "--status with no program: not running, exit 3" test "$code:$err" = "3:kestrune: not running"
KESTRUNE_DRY_RUN=1 wine "$commands_exe" >/dev/null 2>&1 &
program_pid=$!
for _ in $(seq 300); do
  xdotool search --onlyvisible --name '^NivoKestrune V' >/dev/null 2>&1 && break
  sleep 0.1
done
command --in 1 --action suspend --warn
check_that "--in arms the running program" bash -c "[ '$code' = 0 ] && grep -q '^armed: suspend at ' <<<'$out'"
check_that "the settings file as after clicks" \
  eval 'ini_has RBFS=0 && ini_has FZ=1 && ini_has SD=5 && ini_has Warn=1'
command --status --json
check_that "--status --json reports it" \
  test "$(json_field armed) $(json_field action) $(json_field warn)" = 'true "suspend" true'
left=$(json_field seconds_left)
check_that "with the seconds left ($left)" test "${left:-0}" -ge 40 -a "${left:-0}" -le 60
command --postpone 5
check_that "--postpone moves it" test "$code" = 0
command --status --json
left=$(json_field seconds_left)
check_that "by five minutes ($left s left)" test "${left:-0}" -gt 290 -a "${left:-0}" -le 360
command --stop
check_that "--stop disarms" test "$code:$out" = "0:not armed"
# Asleep across the moment: stopped as a sleeping machine stops it, then the
# system's word of the resume.
probe=$build/tests/windows/services/kestrune_power_broadcast_probe.exe
moment=$(date -d "@$(($(date +%s) + 6))" '+%Y-%m-%d %H:%M:%S')
command --at "$moment" --action shutdown --no-warn --no-repeat
check_that "a one-off armed for a few seconds on" test "$code" = 0
kill -STOP "$program_pid"
sleep 15
kill -CONT "$program_pid"
wine "$probe" resume >/dev/null 2>&1 || fail "commands: the program did not take the resume broadcast"
command --status --json
armed_after=$(json_field armed)
outcome_after=$(json_field last_outcome)
check_that "a moment passed while asleep ends the plan" test "$armed_after" = false
check_that "  told as missed ($outcome_after)" \
  bash -c '[[ $0 == *"missed while the computer slept"* ]]' "$outcome_after"
check_that "  and nothing was requested" \
  bash -c '! grep -qs "Shutdown:" "$0"' "$commands_unix/Kestrune-dry-run.log"
command --at "2000-01-01 00:00"
check_that "a past moment is refused with the program's words" test "$code:$err" = "1:kestrune: 设置的时间已经过期!"
command --in 0
check_that "a bad argument: exit 2" test "$code" = 2
# Locking, a few seconds ahead: the dry-run log beside the settings names the
# call it would make.
command --at "$(date -d '+3 sec' '+%Y-%m-%d %H:%M:%S')" --action lock
check_that "--action lock arms it" bash -c "[ '$code' = 0 ] && grep -q '^armed: lock at ' <<<'$out'"
check_that "and the settings file stores it as 7" ini_has SD=7
dry_run_log="$commands_unix/Kestrune-dry-run.log"
for _ in $(seq 150); do
  grep -q 'Lock: LockWorkStation()' "$dry_run_log" 2>/dev/null && break
  sleep 0.1
done
check_that "the dry run names LockWorkStation" grep -q 'Lock: LockWorkStation()' "$dry_run_log"
wineserver -k 2>/dev/null || true
wait "$program_pid" 2>/dev/null || true
wineserver -w 2>/dev/null || true
KESTRUNE_DRY_RUN=1 wine "$commands_exe" --in 3 >"$work/started.out" 2>&1 &
started_pid=$!
for _ in $(seq 300); do
  command --status --json
  [ "$(json_field armed)" = true ] && break
  sleep 0.2
done
check_that "with none running, --in starts one armed" test "$(json_field armed)" = true
wineserver -k 2>/dev/null || true
wait "$started_pid" 2>/dev/null || true
wineserver -w 2>/dev/null || true
# An old shortcut or logon entry with an extra word still starts the program;
# only an unknown "--" word is refused.
KESTRUNE_DRY_RUN=1 wine "$commands_exe" foo aU >"$work/words.out" 2>&1 &
words_pid=$!
for _ in $(seq 300); do
  command --status
  [ "$code" = 0 ] && break
  sleep 0.2
done
check_that "\"foo aU\" starts the program, the extra word ignored" test "$code" = 0
wineserver -k 2>/dev/null || true
wait "$words_pid" 2>/dev/null || true
wineserver -w 2>/dev/null || true
command foo --x aU
check_that "\"foo --x aU\" is refused: exit 2" \
  bash -c "[ '$code' = 2 ] && grep -q '^kestrune: unknown option \"--x\"' <<<'$err'"

# ---- 2c. the clock stepped, summer time; conditions ----
# The real program on a clock set from a file, at ten times the pace.
bash "$root/tests/windows/e2e/clock_zone_test.sh" "$build" || fail "clock and zone"
# Plans that wait for a program to end, on real processes.
bash "$root/tests/windows/e2e/condition_test.sh" "$build" || fail "conditions"
# ---- 2d. an administrator's policy ----
bash "$root/scripts/windows/policy_program_test.sh" "$exe" \
  "$build/tests/windows/services/kestrune_control_state_probe.exe" || fail "policy"

# ---- 3. the installer and the zip ----
# Signed as a release is, with a certificate made for this run alone.
bash "$root/scripts/windows/signing_test.sh" || fail "signing"
# shellcheck source=scripts/windows/test_certificate.sh
source "$root/scripts/windows/test_certificate.sh"
make_test_certificate "$work/certificate"
"$root/scripts/windows/package.sh" >"$work/package.out" 2>&1 || {
  cat "$work/package.out"
  fail "package.sh with a certificate"
}
! grep -qF "$KESTRUNE_SIGN_PASSWORD" "$work/package.out" || fail "package.sh printed the key's password"
unset KESTRUNE_SIGN_CERT KESTRUNE_SIGN_KEY KESTRUNE_SIGN_PASSWORD
signature_verifies() { osslsigncode verify -CAfile "$test_root_ca" -in "$1" >"$work/verify.out" 2>&1; }
zip_listing=$(cmake -E tar tf "$build"/package/Kestrune-*-win64.zip)
[[ $zip_listing == Kestrune.exe ]] || fail "the zip holds: $zip_listing"
mkdir -p "$work/unzipped"
(cd "$work/unzipped" && cmake -E tar xf "$build"/package/Kestrune-*-win64.zip)
packed_exe=$work/unzipped/Kestrune.exe
signature_verifies "$packed_exe" || fail "the zip's Kestrune.exe: no valid signature"
signature_verifies "$build"/package/Kestrune-*-win64-setup.exe || fail "the setup: no valid signature"

new_prefix install
user_unix="$WINEPREFIX/drive_c/users/$(whoami)"
installed_unix="$user_unix/AppData/Local/Programs/Kestrune"
shortcut_unix="$user_unix/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/NivoKestrune.lnk"
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
approved_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run'
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrune'
has_key() { wine reg query "$@" >/dev/null 2>&1; }

timeout 120 wine "$build"/package/Kestrune-*-win64-setup.exe /S || fail "the installer failed"
timeout 120 wineserver -w || true
for file in "$installed_unix/Kestrune.exe" "$installed_unix/Uninstall.exe" "$shortcut_unix"; do
  [[ -f $file ]] || fail "installer: no ${file#"$WINEPREFIX"/}"
done
has_key "$uninstall_key" /v UninstallString || fail "installer: no uninstall entry"
cmp -s "$packed_exe" "$installed_unix/Kestrune.exe" || fail "installer: a different Kestrune.exe"
# The uninstaller is written at install time from what the setup carries.
signature_verifies "$installed_unix/Uninstall.exe" || fail "the installed uninstaller: no valid signature"

if [[ -f $installed_unix/Kestrune.exe ]]; then
  installed=$(winepath -w "$installed_unix/Kestrune.exe")
  KESTRUNE_DRY_RUN=1 wine "$installed" >/dev/null 2>&1 &
  shown=
  for _ in $(seq 300); do
    if xdotool search --onlyvisible --name '^NivoKestrune V' >/dev/null 2>&1; then
      shown=yes
      break
    fi
    sleep 0.1
  done
  if [[ -n $shown ]]; then
    sleep 1
    screenshot kestrune-installed.png
    # Run in place (_?=) so its exit code is the uninstaller's own: silently it
    # gives up while the program runs, and leaves everything.
    if timeout 60 wine "$(winepath -w "$installed_unix/Uninstall.exe")" /S \
      "_?=$(winepath -w "$installed_unix")" >/dev/null 2>&1; then
      fail "uninstaller: went on while the program ran"
    fi
    [[ -f $installed_unix/Kestrune.exe ]] || fail "uninstaller: removed the running program"
  else
    fail "the installed program showed no window"
  fi
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
fi

# What a user leaves behind: settings, and start at logon ticked.
printf '[CB]\r\nWarn=1\r\n' >"$installed_unix/Kestrune.ini"
wine reg add "$run_key" /v Kestrune /t REG_SZ /d "\"$(winepath -w "$installed_unix/Kestrune.exe")\" au" \
  /f >/dev/null 2>&1 || fail "could not add the Run value"
# ... and turned off again in Settings, which Windows records beside it.
wine reg add "$approved_key" /v Kestrune /t REG_BINARY /d 030000000000000000000000 /f >/dev/null 2>&1 ||
  fail "could not add the StartupApproved value"
timeout 120 wine "$(winepath -w "$installed_unix/Uninstall.exe")" /S || fail "the uninstaller failed"
# The uninstaller runs on from a copy of itself.
timeout 120 wineserver -w || true
for file in "$installed_unix/Kestrune.exe" "$installed_unix/Uninstall.exe" "$shortcut_unix"; do
  [[ ! -e $file ]] || fail "uninstaller: ${file#"$WINEPREFIX"/} is still there"
done
! has_key "$run_key" /v Kestrune || fail "uninstaller: the Run value is still there"
! has_key "$approved_key" /v Kestrune || fail "uninstaller: the StartupApproved value is still there"
! has_key "$uninstall_key" || fail "uninstaller: the uninstall entry is still there"
[[ -f $installed_unix/Kestrune.ini ]] || fail "uninstaller: the settings went"
echo "installer and zip: $(cd "$build/package" && ls)"
# The setup's machine-wide mode, in a prefix of its own.
bash "$root/scripts/windows/machine_install_test.sh" "$build"/package/Kestrune-*-win64-setup.exe ||
  fail "machine-wide install"

if ((failures > 0)); then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "all Windows tests passed"
