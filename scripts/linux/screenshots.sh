#!/bin/bash
# Screenshots of the Linux program on a private virtual display, in dry-run
# mode and the zh_CN locale: the main window in date mode (the mouse over
# Start, showing its hot-tracking), repeated with its day toggles (the first
# and the last turned off), with the run-a-command action, waiting for
# conditions (and armed so), in countdown mode, the tray menu and the
# exit question while armed in the tray, the main window armed (brought back
# from the tray), and the warning window, without and (with python3-dbusmock's
# logind on a private system bus holding two locks) with its blocking line.
#   scripts/linux/screenshots.sh [--lang zh_CN|zh_TW|en] [output directory]
# The output directory defaults to build/linux/screens. --lang writes the
# settings file's Lang key, and the pictures' names carry the language.
set -euo pipefail

lang=
if [ "${1:-}" = --lang ]; then
  lang=${2:?--lang needs a language: zh_CN, zh_TW or en}
  shift 2
fi

# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/../lib/build.sh"
out=$(mkdir -p "${1:-$linux_build/screens}" && cd "${1:-$linux_build/screens}" && pwd)
build_linux_quietly kestrune
program=$linux_build/kestrune

# shellcheck source=scripts/lib/session.sh
source "$kestrune_root/scripts/lib/session.sh"
work=$session_dir
app=
session_at_exit '[ -z "$app" ] || kill "$app"'
session_start_display
session_start_bus
session_start_tray || { echo "trayer is needed" >&2; exit 1; }
session_private_home shots
session_use_zh_cn_locale
export KESTRUNE_DRY_RUN=1
# The exit question is a picture too: message boxes show, not logged.
unset KESTRUNE_TEST_MESSAGE_LOG
ini=$XDG_CONFIG_HOME/Kestrune/Kestrune.ini
settings() {  # settings [CB lines] [Set lines]: the settings file, in the chosen language
  printf '[CB]\n%b[Set]\n%b%b' "${1:-}" "${lang:+Lang=$lang\n}" "${2:-}" >"$ini"
}
settings

visible() {  # visible <geometry>: the program's shown window of that size
  local id
  for id in $(xdotool search --onlyvisible --classname kestrune 2>/dev/null); do
    xdotool getwindowgeometry "$id" 2>/dev/null | grep -q "Geometry: $1" && echo "$id" && return
  done
}
# By size, which the captions of the language may have grown.
main_window() { visible '[4-7][0-9][0-9]x[2-4][0-9][0-9]'; }
warning_window() { visible '[4-7][0-9][0-9]x1[0-9][0-9]'; }
tray_icon() { visible '2[0-9]x2[0-9]'; }
other_window() {  # a shown window of the program besides its main window and tray icon
  local id main tray
  main=$(main_window) tray=$(tray_icon)
  for id in $(xdotool search --onlyvisible --classname kestrune 2>/dev/null); do
    [ "$id" = "$main" ] || [ "$id" = "$tray" ] || { echo "$id"; return; }
  done
}
shown() { [ -n "$("$1")" ]; }
hidden() { [ -z "$("$1")" ]; }
launch() {
  "$program" >>"$work/log" 2>&1 &
  app=$!
  wait_for 15 shown main_window || { echo "no main window" >&2; cat "$work/log" >&2; exit 1; }
  window=$(main_window)
  sleep 1
}
quit() {
  kill "$app"
  wait "$app" 2>/dev/null || true
  app=
}
at() { xdotool mousemove --window "$window" "$1" "$2"; sleep 0.3; }  # before any tooltip
click() { at "$1" "$2"; xdotool click 1; sleep 0.5; }
shot() {  # shot <window> <name>
  local file=$out/linux-${lang:+$lang-}$2.png
  import -window "$1" "$file"
  echo "$file"
}

launch
at 246 336  # over BTNStart: hot-tracking
shot "$window" main-date
click 376 73  # CBRepeat: the day toggles in the date picker's place
click 41 109  # the first day toggle
click 221 109  # the last
at 300 20
shot "$window" main-days
click 376 73  # CBRepeat off again: the date picker is back
click 240 73  # RBDe
at 300 20
shot "$window" main-countdown
click 246 336  # BTNStart: armed, to the tray
wait_for 5 hidden main_window
sleep 2
tray_menu() {  # opens the tray icon's menu; prints the menu's window
  xdotool mousemove --window "$(tray_icon)" 10 10 click 3
  wait_for 5 shown other_window && sleep 0.5 && other_window
}
shot "$(tray_menu)" tray-menu
xdotool key Escape
sleep 0.5
menu=$(tray_menu)
xdotool windowfocus "$menu" key Up Return  # the menu's last item: exit
wait_for 5 shown other_window || { echo "no exit question" >&2; exit 1; }
sleep 1
shot "$(other_window)" exit-question
xdotool windowfocus "$(other_window)" key Escape  # No: the program stays
wait_for 5 hidden other_window
xdotool mousemove --window "$(tray_icon)" 10 10 click --repeat 2 --delay 80 1
wait_for 5 shown main_window
window=$(main_window)
at 300 20
shot "$window" main-armed
quit

# The run-a-command action with its program and arguments.
settings 'RBFS=1\n' 'SD=8\nCommand=/usr/bin/rsync\nCommandArgs=-a /home /backup\n'
launch
at 300 20
shot "$window" main-command
quit

# Waiting for conditions: three boxes ticked, the user's absence not, so its
# editor shows disabled.
settings 'RBFS=1\n' 'Condition=1\nWaitFor=13\nProgram=firefox\nQuietMinutes=15\nQuietCpu=10\nQuietNet=64\n'
launch
at 300 20
shot "$window" main-conditions
quit
# Armed, waiting for a process of its own and a quiet computer, brought back
# from the tray: the line under the options says what is awaited.
sleep 300 &
waited=$!
session_track "$waited"
settings 'RBFS=1\n' "Condition=1\nWaitFor=5\nProgram=$waited\nQuietMinutes=15\nQuietCpu=10\n"
launch
click 246 336  # BTNStart
wait_for 5 hidden main_window || { echo "the condition plan did not arm" >&2; exit 1; }
xdotool mousemove --window "$(tray_icon)" 10 10 click --repeat 2 --delay 80 1
wait_for 5 shown main_window
window=$(main_window)
at 300 20
sleep 1
shot "$window" main-conditions-armed
quit

# The warning: a schedule for 33 seconds ahead, with the warning on.
moment=$(date -d '+33 sec' '+%Y/%-m/%-d|%H:%M:%S')
settings 'RBFS=1\nWarn=1\n' "RQ=${moment%|*}\nSJ=${moment#*|}\n"
blockers=
if session_has_dbusmock && session_start_system_bus && session_start_logind "$work/logind.log"; then
  blockers=yes
fi
launch
click 246 336
wait_for 15 shown warning_window || { echo "no warning window" >&2; exit 1; }
sleep 2.5
shot "$(warning_window)" warning
if [ -n "$blockers" ]; then
  locks='[("shutdown:sleep", "Firefox", "正在下载 2 个文件", "block", 1000, 10), ("shutdown", "Backup", "Copying files", "delay", 0, 11)]'
  mock "mock.AddMethod('org.freedesktop.login1.Manager', 'ListInhibitors', '', 'a(ssssuu)', 'ret = ' + args[0])" "$locks"
  sleep 2
  shot "$(warning_window)" warning-blocked
else
  echo "python3-dbusmock is missing: no screenshot of the blocking line" >&2
fi
quit
