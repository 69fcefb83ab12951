#!/usr/bin/env bash
# Screenshots of Kestrune.exe under Wine on a private virtual display, in
# dry-run mode: the main window in date mode, repeated with its day toggles
# (a plan with every day off is refused at the first activation, then two
# days are turned on), with the run-a-command action, in condition mode (a
# program and a quiet computer awaited; with the tip of the playback box,
# which Windows cannot answer; armed on conditions), in countdown mode, the tray menu and the main
# window while armed, the exit question, and the warning window.
#   scripts/windows/screenshots.sh [--lang zh_CN|zh_TW|en] [output directory]
# The output directory defaults to <build>/screenshots. --lang writes the
# settings file's Lang key, and the pictures' names carry the language.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${KESTRUNE_WINDOWS_BUILD:-$root/build-windows}
lang=
if [[ ${1:-} == --lang ]]; then
  lang=${2:?--lang needs a language: zh_CN, zh_TW or en}
  shift 2
fi
out=$(mkdir -p "${1:-$build/screenshots}" && cd "${1:-$build/screenshots}" && pwd)
"$root/scripts/windows/build.sh" >/dev/null

# shellcheck source=scripts/windows/wine_session.sh
source "$root/scripts/windows/wine_session.sh"
trayer --edge top --align right --widthtype pixel --width 120 --height 24 >/dev/null 2>&1 &
tray_pid=$!
wine_session_at_exit "kill $tray_pid 2>/dev/null"
sleep 1
new_prefix shots
folder_unix="$WINEPREFIX/drive_c/Kestrune"
mkdir -p "$folder_unix"
cp "$build/bin/Kestrune.exe" "$folder_unix/"
exe=$(winepath -w "$folder_unix/Kestrune.exe")
export KESTRUNE_DRY_RUN=1

settings() {  # settings [CB lines] [Set lines]: the settings file, in the chosen language
  printf '[CB]\r\n%b[Set]\r\n%b%b' "${1:-}" "${lang:+Lang=$lang\r\n}" "${2:-}" \
    >"$folder_unix/Kestrune.ini"
}
wait_for() {  # wait_for <seconds> <command...>
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}
windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }
main_window() { windows '^NivoKestrune V' | head -1; }
tray_icon() {  # the icon docked in the tray: Wine's explorer.exe shows it
  local id
  for id in $(xdotool search --onlyvisible --classname 'explorer.exe' 2>/dev/null); do
    xdotool getwindowgeometry "$id" 2>/dev/null | grep -q 'Geometry: 2[0-9]x2[0-9]' && echo "$id" && return
  done
}
new_window() {  # new_window <ids before>: a shown window that was not there
  local id
  for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    grep -qx "$id" <<<"$1" || { echo "$id"; return; }
  done
}
shown() { [[ -n $("$@") ]]; }
hidden() { [[ -z $("$@") ]]; }
all_windows() { xdotool search --onlyvisible --name '' 2>/dev/null || true; }
shot() {  # shot <window> <name>
  local file=$out/windows-${lang:+$lang-}$2.png
  import -window "$1" "$file"
  echo "$file"
}
launch() {
  wine "$exe" >>"$work/program.log" 2>&1 &
  wait_for 60 shown main_window || { echo "no main window" >&2; exit 1; }
  sleep 1
}
quit() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}
command() { timeout 60 wine "$exe" "$@" >/dev/null 2>&1; }
tray_menu() {  # opens the tray icon's menu; prints the menu's window
  local before
  before=$(all_windows)
  xdotool mousemove --window "$(tray_icon)" 10 10 click 3
  wait_for 5 shown new_window "$before" && sleep 0.5 && new_window "$before"
}

settings 'RBFS=1\r\n'
launch
shot "$(main_window)" main-date
quit

# Clicks land in the client area: Wine draws the frame itself, a fixed
# border round it and the caption above.
client_click() {  # client_click <window> <x> <y>
  xdotool mousemove --window "$1" $(($2 + 3)) $(($3 + 23)) click 1
  sleep 0.5
}
settings 'RBFS=1\r\nCBCF=1\r\n' 'Days=0\r\n'
launch
sleep 1
xdotool key Return  # the refusal's box goes
sleep 0.5
window=$(main_window)
client_click "$window" 41 109   # the first day toggle
client_click "$window" 161 109  # the fifth
xdotool mousemove --window "$window" 300 10
sleep 0.5
shot "$window" main-days
quit

settings 'RBFS=1\r\n' 'SD=8\r\nCommand=C:/Tools/backup.exe\r\nCommandArgs=/all /quiet\r\n'
launch
shot "$(main_window)" main-command
quit

settings 'RBFS=1\r\n' \
  'Condition=1\r\nWaitFor=5\r\nProgram=firefox.exe\r\nQuietMinutes=15\r\nQuietCpu=10\r\nQuietNet=50\r\n'
launch
window=$(main_window)
shot "$window" main-condition
# The pointer over the playback box: a disabled window's tip shows from its
# place in the window, beside the window, so the screen around both is taken.
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT
xdotool mousemove --window "$window" $((380 + 3)) $((109 + 23))
sleep 2
import -window root -crop "$((WIDTH + 320))x$((HEIGHT + 40))+$X+$Y" +repage \
  "$out/windows-${lang:+$lang-}main-condition-tip.png"
echo "$out/windows-${lang:+$lang-}main-condition-tip.png"
# Armed on conditions that do not come to hold, brought back from the tray:
# the line of what is awaited wraps under the options.
command --when-idle 10 --when-quiet 15 --cpu 10 --net 50
wait_for 10 hidden main_window
wait_for 10 shown tray_icon || { echo "no tray icon" >&2; exit 1; }
xdotool mousemove --window "$(tray_icon)" 10 10 click --repeat 2 --delay 80 1
wait_for 10 shown main_window
sleep 1.5
shot "$(main_window)" main-condition-armed
quit

settings 'RBFS=0\r\nWarn=1\r\n' 'FZ=30\r\n'
launch
shot "$(main_window)" main-countdown
command --in 30
wait_for 10 hidden main_window
wait_for 10 shown tray_icon || { echo "no tray icon" >&2; exit 1; }
sleep 1
shot "$(tray_menu)" tray-menu
xdotool key Escape
sleep 0.5
xdotool mousemove --window "$(tray_icon)" 10 10 click --repeat 2 --delay 80 1
wait_for 10 shown main_window
sleep 1
shot "$(main_window)" main-armed
before=$(all_windows)
menu=$(tray_menu)
xdotool windowfocus "$menu" key Up Return # the menu's last item: exit
wait_for 5 shown new_window "$before" || { echo "no exit question" >&2; exit 1; }
sleep 1
shot "$(new_window "$before")" exit-question
quit

# The warning: armed for 33 seconds ahead, with the warning on.
settings 'RBFS=1\r\nWarn=1\r\n'
launch
command --at "$(date -d '+33 sec' '+%H:%M:%S')" --warn
before=$(all_windows)
wait_for 15 shown new_window "$before" || { echo "no warning window" >&2; exit 1; }
sleep 2.5
shot "$(new_window "$before")" warning
quit
