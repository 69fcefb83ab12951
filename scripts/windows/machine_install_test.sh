#!/usr/bin/env bash
# The setup's machine-wide mode, as software deployment runs it, in a fresh
# Wine prefix: `Setup.exe /S /ALLUSERS` installs into Program Files with the
# shortcut for all users, the machine's Run value and uninstall entry, and
# nothing of the per-user install; its uninstaller, started as the uninstall
# entry says (with /ALLUSERS) or plainly from the machine-wide folder, removes
# all of it. (Wine's user holds an administrator's token: the setup's own
# elevation is not exercised here.)
#   scripts/windows/machine_install_test.sh <setup.exe>
set -euo pipefail
trap 'echo "FAILED: line $LINENO: $BASH_COMMAND" >&2' ERR

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
setup=$(realpath "$1")
# shellcheck source=scripts/windows/wine_session.sh
source "$root/scripts/windows/wine_session.sh"

new_prefix machine
folder_unix="$WINEPREFIX/drive_c/Program Files/Kestrune"
folder='C:\Program Files\Kestrune'
shortcut_unix="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/NivoKestrune.lnk"
user_unix="$WINEPREFIX/drive_c/users/$(whoami)"
machine_run='HKLM\Software\Microsoft\Windows\CurrentVersion\Run'
machine_approved='HKLM\Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run'
machine_uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrune'
user_run='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
user_uninstall='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrune'
has_key() { wine reg query "$@" >/dev/null 2>&1; }
# The data of one REG_SZ value, as reg query prints it.
value_of() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_SZ *//p"; }
check() {  # check <description> <command...>
  local description=$1
  shift
  if "$@"; then echo "ok: machine-wide: $description"; else fail "machine-wide: $description"; fi
}

install() {
  local code=0
  timeout 120 wine "$setup" /S /ALLUSERS || code=$?
  timeout 120 wineserver -w || true
  check "the silent install exits 0 (got $code)" test "$code" = 0
}

installed() {
  check "Kestrune.exe and Uninstall.exe in Program Files" \
    test -f "$folder_unix/Kestrune.exe" -a -f "$folder_unix/Uninstall.exe"
  check "the shortcut in every user's Start menu" test -f "$shortcut_unix"
  check "every logon starts it, marked as started at logon" \
    test "$(value_of "$machine_run" Kestrune)" = "\"$folder\\Kestrune.exe\" au"
  check "the machine's uninstall entry runs the machine-wide uninstaller" \
    test "$(value_of "$machine_uninstall" QuietUninstallString)" = "\"$folder\\Uninstall.exe\" /ALLUSERS /S"
  check "nothing of the per-user install" no_per_user_install
}

no_per_user_install() {
  ! has_key "$user_uninstall" && ! has_key "$user_run" /v Kestrune &&
    [[ ! -e $user_unix/AppData/Local/Programs/Kestrune ]]
}

removed() {
  local how=$1
  check "$how: the files, the shortcut and the folder gone" \
    test ! -e "$folder_unix" -a ! -e "$shortcut_unix"
  check "$how: the Run value and Windows' record of it gone" no_run_value
  check "$how: the uninstall entry gone" no_uninstall_entry
}

no_run_value() { ! has_key "$machine_run" /v Kestrune && ! has_key "$machine_approved" /v Kestrune; }
no_uninstall_entry() { ! has_key "$machine_uninstall"; }

# Windows' record of the entry turned off in Task Manager, which the
# uninstaller removes with the entry.
record_choice() {
  wine reg add "$machine_approved" /v Kestrune /t REG_BINARY /d 030000000000000000000000 /f >/dev/null 2>&1
}

uninstall() {  # uninstall <arguments...>
  local code=0
  timeout 120 wine "$folder\\Uninstall.exe" "$@" || code=$?
  # The uninstaller runs on from a copy of itself.
  timeout 120 wineserver -w || true
  check "the uninstaller ($*) exits 0 (got $code)" test "$code" = 0
}

install
installed
record_choice
uninstall /ALLUSERS /S
removed "with /ALLUSERS"

# Started without the switch, from the machine-wide folder.
install
installed
record_choice
uninstall /S
removed "from its folder"

if ((failures > 0)); then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "machine-wide install: all passed"
