#!/bin/bash
# The whole program on a private X server and a private session bus, in
# dry-run mode: single instance, clicks reaching their handlers, the settings
# file and the autostart entry in the XDG directories, the warning window, and
# the starts that go to the tray.
# Usage: e2e_test.sh <path of the kestrune executable>
set -uo pipefail

program=$1
source "$(dirname "$0")/e2e_lib.sh"
e2e_require Xvfb xdotool dbus-daemon
e2e_setup
export KESTRUNE_DRY_RUN=1

start_shown "$program"

# A second start in the same session only shows the message and ends,
# leaving the settings file alone.
click 30 315  # CBWarn: a settings file to watch
wait_for 5 grep -q "^Warn=1" "$ini"
settings_before=$(stat -c '%Y %s %i' "$ini")$(md5sum <"$ini")
sleep 1.1  # a write would show in the modification time
timeout 20 "$program" >/dev/null 2>&1
check "second instance exits with code 0" test $? -eq 0
check "second instance shows its message" boxes_have "message: The program already start"
check "and leaves the settings file as it was" \
  test "$(stat -c '%Y %s %i' "$ini")$(md5sum <"$ini")" = "$settings_before"
check "the first instance still runs" kill -0 "$app_pid"

# Controls at their laid-out places: CBWarn 16,231; CBAutoRun 16,16;
# BTNAtOnce 359,243.
check "the warning option is saved to the XDG configuration directory" grep -q "^Warn=1" "$ini"
click 30 24
check "start at logon writes the autostart entry" \
  wait_for 5 grep -qx "Exec=\"$(readlink -f "$program")\" au" "$work/config/autostart/Kestrune.desktop"
click 419 336
check "shut down now asks for power off" wait_for 5 stdout_has "dry-run: power off"
check "nothing failed on stderr" bash -c "! grep -qE 'kestrune:|Sanitizer|runtime error' '$work/stderr'"

# A killed instance leaves no guard behind.
kill -9 "$app_pid"
wait "$app_pid" 2>/dev/null
app_pid=
lines_before=$(wc -l <"$work/boxes.log")
start "$program"
check "a start after a crash runs normally" wait_for 15 has_main_window
check "and shows no message" test "$(wc -l <"$work/boxes.log")" -eq "$lines_before"
stop

# The warning window: a restart armed for a few seconds ahead, with the
# 30-second warning on. C.UTF-8 shows dates as "d MM yyyy" and times as
# "HH:mm:ss".
start_armed_soon() {  # a new start, armed by a click on Start
  local moment
  moment=$(date -d '+6 sec' '+%-d %m %Y|%H:%M:%S')
  settings '[CB]\nRBFS=1\nWarn=1\n[Set]\nRQ=%s\nSJ=%s\nSD=3\n' "${moment%|*}" "${moment#*|}"
  start_shown "$program"
  click 246 336  # BTNStart
}
: >"$work/stdout"

start_armed_soon
check "the warning opens in place of the main window" wait_for 10 has_warning_window
check "the main window is hidden meanwhile" no_main_window
window=$(warning_window)
click 290 92  # BTNCancel, right of the postpone button
check "cancel brings the main window back" wait_for 5 has_main_window
sleep 8
check "a cancelled warning requests nothing" bash -c "! grep -q dry-run '$work/stdout'"

# The settings are read at start-up only: a new run for a new moment.
stop
start_armed_soon
check "the warning runs out and restarts" wait_for 20 stdout_has "dry-run: reboot"
stop

# Words that are neither a command nor an option are ignored; only an unknown
# "--" word refuses the start.
start "$program" auto /au
check "\"auto /au\" starts the program and shows its window" wait_for 15 has_main_window
stop
refused=$(timeout 20 "$program" foo --x aU 2>&1)
check "\"foo --x aU\" refuses with exit code 2" test $? -eq 2
check "and names the option" grep -q '^kestrune: unknown option "--x"' <<<"$refused"
check "and starts nothing" no_main_window

if e2e_start_tray; then
  # Started from the logon list with a tray present: straight to the tray.
  settings '[CB]\nRBFS=0\n[Set]\nFZ=60\n'
  start "$program" au
  check "an auto-started program shows its tray icon" wait_for 15 has_tray_icon
  sleep 1
  check "and no window" no_main_window
  double_click_tray_icon
  check "a double-click on the icon brings the window back" wait_for 5 has_main_window
  stop

  # An old shortcut or logon entry with an extra word: the word is ignored and
  # "aU" still marks the start at logon.
  start "$program" foo aU
  check "\"foo aU\" starts the program with its tray icon" wait_for 15 has_tray_icon
  sleep 1
  check "and, started at logon, no window" no_main_window
  stop

  # Started minimised: only the tray icon, and the first activation waits for
  # the user. With the repeat option on, start at logon on and 3 minutes,
  # that activation presses Start, which refuses with its message.
  too_short="message: 您的设置可能导致系统在启动后马上关闭,请把递减时间设为大于5分钟!"
  settings '[CB]\nAutoRun=1\nRBFS=0\nCBCF=1\n[Set]\nFZ=3\n'
  start "$program" --minimized
  check "a start minimised shows its tray icon" wait_for 15 has_tray_icon
  sleep 2
  check "and never the window" no_main_window
  check "and no activation yet" bash -c "! grep -qxF '$too_short' '$work/boxes.log'"
  double_click_tray_icon
  check "the window comes back from the tray" wait_for 5 has_main_window
  check "and its first activation follows" wait_for 5 boxes_have "$too_short"
  stop
else
  echo "skipped: trayer is not installed (tray checks)"
fi

e2e_finish
