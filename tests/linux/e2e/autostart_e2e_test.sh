#!/bin/bash
# Start at logon, from the user's side: the program, installed under a path
# full of characters the desktop-entry rules must escape, ticks "开机自动运行"
# and writes its autostart entry into a temporary XDG_CONFIG_HOME. The entry
# must validate, its Exec line must read back (by the desktop-entry rules,
# parsed here) as exactly that path and "au", a desktop launching it must
# start the program with exactly that argv, and unticking must delete it.
# Usage: autostart_e2e_test.sh <path of the kestrune executable>
set -uo pipefail

program=$1
source "$(dirname "$0")/e2e_lib.sh"
e2e_require Xvfb xdotool dbus-daemon desktop-file-validate
e2e_setup
export KESTRUNE_DRY_RUN=1
tray=
e2e_start_tray && tray=trayer

# Spaces, both quotes, a backtick, $, %, a backslash and a field-code look-alike.
odd_dir="$work/opt/My \"odd\" it's \`x\` \$HOME 100% back\\slash %u"
mkdir -p "$odd_dir"
cp "$program" "$odd_dir/kestrune"
installed=$(readlink -f "$odd_dir/kestrune")
entry=$XDG_CONFIG_HOME/autostart/Kestrune.desktop

start_shown "$installed"
click 30 24  # CBAutoRun at 16,16
check "ticking the option writes the entry" wait_for 5 test -f "$entry"
check "the entry is a valid desktop file" desktop-file-validate "$entry"
check "the option is saved as on" grep -q "^AutoRun=1" "$ini"

# The Exec value read the way a desktop reads it: the string escapes of every
# value first, then the Exec quoting, then the field codes ("%%" is "%").
exec_argv() {
  /usr/bin/python3 - "$entry" <<'EOF'
import sys

def value(line):
    out, i = "", 0
    while i < len(line):
        c = line[i]
        if c == "\\":
            i += 1
            escapes = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}
            if i == len(line) or line[i] not in escapes:
                sys.exit("invalid escape in the value")
            out += escapes[line[i]]
        else:
            out += c
        i += 1
    return out

def split(exec_line):
    args, current, started, i = [], "", False, 0
    reserved = set(" \t\n\"'\\><~|&;$*?#()`")
    while i < len(exec_line):
        c = exec_line[i]
        if c == '"':
            started, i = True, i + 1
            while exec_line[i] != '"':
                if exec_line[i] == "\\":
                    if exec_line[i + 1] not in '"`$\\':
                        sys.exit("a backslash before %r inside quotes" % exec_line[i + 1])
                    i += 1
                current += exec_line[i]
                i += 1
        elif c == " ":
            if started:
                args.append(current)
            current, started = "", False
        else:
            if c in reserved:
                sys.exit("reserved character %r outside quotes" % c)
            current, started = current + c, True
        i += 1
    if started:
        args.append(current)
    return args

def field_codes(arg):
    out, i = "", 0
    while i < len(arg):
        if arg[i] == "%":
            if arg[i + 1] != "%":
                sys.exit("field code %%%s in the command" % arg[i + 1])
            i += 1
        out += arg[i]
        i += 1
    return out

with open(sys.argv[1], encoding="utf-8") as entry:
    lines = [l.rstrip("\n") for l in entry if l.startswith("Exec=")]
if len(lines) != 1:
    sys.exit("not one Exec line")
for arg in split(value(lines[0][len("Exec="):])):
    sys.stdout.buffer.write(field_codes(arg).encode() + b"\0")
EOF
}
expected_argv() { printf '%s\0%s\0' "$installed" au; }
check "the Exec line reads back as exactly the path and \"au\"" \
  cmp -s <(exec_argv) <(expected_argv)

click 30 24
check "unticking deletes the entry" wait_for 5 test ! -e "$entry"
check "and saves the option as off" grep -q "^AutoRun=0" "$ini"
check "nothing but the entry was ever left in the autostart directory" \
  test -z "$(ls -A "$XDG_CONFIG_HOME/autostart")"
stop

# A desktop's own parser: GLib's, the one GNOME's autostart uses. GLib looks
# the program up before it expands "%%", so it cannot start a program whose
# path holds a "%" at all; its copy goes where every other character is.
if command -v gio >/dev/null; then
  glib_dir="$work/opt/GLib \"odd\" it's \`x\` \$HOME back\\slash"
  mkdir -p "$glib_dir"
  cp "$program" "$glib_dir/kestrune"
  installed=$(readlink -f "$glib_dir/kestrune")
  start_shown "$installed"
  click 30 24
  wait_for 5 test -f "$entry"
  stop
  started_by_desktop() {
    local pid
    for pid in $(pgrep -x kestrune); do
      [ "$(readlink -f "/proc/$pid/exe" 2>/dev/null)" = "$installed" ] && echo "$pid" && return
    done
  }
  gio launch "$entry" >"$work/gio.log" 2>&1
  desktop_started() { [ -n "$(started_by_desktop)" ]; }
  wait_for 10 desktop_started
  launched=$(started_by_desktop)
  check "gio launch starts the program from its entry" test -n "$launched"
  if [ -n "$launched" ]; then
    check "  with exactly its path and \"au\" as argv" cmp -s "/proc/$launched/cmdline" <(expected_argv)
    if [ -n "$tray" ]; then
      check "  which takes it for a start at logon: to the tray, no window" \
        bash -c "sleep 2; [ -z \"\$(xdotool search --onlyvisible --name '^NivoKestrune V3' 2>/dev/null)\" ]"
    fi
    kill "$launched"
  fi
else
  echo "skipped: gio is not installed (launch through GLib)"
fi

e2e_finish
