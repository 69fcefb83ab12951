# shellcheck shell=bash
# The whole program under real window managers and compositors, on top of
# e2e_lib.sh: an X window manager on the private Xvfb, or sway on a headless
# Wayland output with waybar as its tray. Screenshots go to
# $KESTRUNE_SCREENSHOT_DIR when it is set.

# shellcheck source=tests/linux/e2e/e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

shots=${KESTRUNE_SCREENSHOT_DIR:-}
[ -z "$shots" ] || mkdir -p "$shots"

# The moment a few seconds ahead as the command line takes it: armed for less
# than 30 seconds, the warning opens at once.
soon() { date -d "+${1:-20} sec" '+%H:%M:%S'; }

# The program's reply to --status --json, one field of it.
status_field() {  # status_field <program> <field>
  "$1" --status --json 2>/dev/null |
    "$session_python" -c "import json,sys; print(json.load(sys.stdin).get('$2'))"
}
armed() { [ "$(status_field "$1" armed)" = True ]; }
disarmed() { [ "$(status_field "$1" armed)" = False ]; }
# Armed for minutes ahead again after a warning's count for seconds.
postponed() { [ "$(status_field "$1" seconds_left)" -gt 60 ] 2>/dev/null; }

# ---- X11: a window manager on the private display ----

root_property() {  # root_property <name>: the root window's property, as xprop prints it
  xprop -root "$1" 2>/dev/null
}
wm_running() { root_property _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

start_window_manager() {  # start_window_manager openbox|xfwm4
  case $1 in
    openbox) openbox --sm-disable >"$work/wm.log" 2>&1 & ;;
    # The compositor stays off: Xvfb has no GL, and the stacking is the same.
    xfwm4) xfwm4 --compositor=off --sm-client-disable >"$work/wm.log" 2>&1 & ;;
  esac
  session_track $!
  wait_for 15 wm_running || { echo "FAILED: $1 did not start"; cat "$work/wm.log"; exit 1; }
}

active_window() {  # the window _NET_ACTIVE_WINDOW names, in decimal
  local id
  id=$(root_property _NET_ACTIVE_WINDOW | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p')
  [ -n "$id" ] && printf '%d\n' "$id"
}
# True when <window> or a window it contains is the active one (the window
# manager names its frame or the client).
is_active() {  # is_active <window>
  local active
  active=$(active_window) || return 1
  [ "$active" = "$1" ] && return 0
  xwininfo -children -id "$active" 2>/dev/null | grep -qi "$(printf '0x%x' "$1")"
}
is_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
# The client stacked last among <windows>, as the window manager reports it.
topmost_of() {  # topmost_of <window...>
  local stacking id top=
  stacking=$(root_property _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,/ /g')
  for id in $stacking; do
    id=$(printf '%d' "$id")
    for wanted in "$@"; do [ "$id" = "$wanted" ] && top=$id; done
  done
  echo "$top"
}
is_fullscreen() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN; }

terminal_window() { xdotool search --onlyvisible --classname xterm 2>/dev/null | head -1; }
start_fullscreen_terminal() {
  xterm -fullscreen -bg '#202020' -fg '#d0d0d0' -e sleep 600 &
  session_track $!
  wait_for 10 bash -c '[ -n "$(xdotool search --onlyvisible --classname xterm 2>/dev/null)" ]' ||
    { echo "FAILED: no terminal"; exit 1; }
  terminal=$(terminal_window)
  wait_for 5 is_fullscreen "$terminal" || { echo "FAILED: the terminal is not full screen"; exit 1; }
}

x_screenshot() {  # x_screenshot <name>: the whole screen as $shots/<name>.png
  [ -n "$shots" ] || return 0
  import -window root "$shots/$1.png" 2>/dev/null || echo "note: no screenshot $1"
}

# ---- Wayland: sway headless ----

# sway will not run as root: a root caller runs the test again as this
# ordinary user, with the program copied where that user may read it.
desktop_user=kestrune-test
run_as_desktop_user() {  # run_as_desktop_user <test script> <program> [arguments...]
  [ "$(id -u)" -eq 0 ] || return 0
  id "$desktop_user" >/dev/null 2>&1 || useradd --create-home "$desktop_user" ||
    { echo "FAILED: could not create the user $desktop_user"; exit 1; }
  local script=$1 program=$2 copy
  shift 2
  copy=$(mktemp -d "${TMPDIR:-/tmp}/kestrune-desktop-XXXXXX")
  cp "$program" "$copy/kestrune"
  # The same layout as the source tree, which the libraries find each other by.
  mkdir -p "$copy/tests/linux/e2e" "$copy/scripts/lib"
  cp "$(dirname "$script")"/*.sh "$(dirname "$script")"/*.py "$copy/tests/linux/e2e/"
  cp "$(dirname "$script")/../../../scripts/lib/session.sh" \
    "$(dirname "$script")/../../../scripts/lib/private-bus.conf" "$copy/scripts/lib/"
  chown -R "$desktop_user" "$copy"
  [ -z "$shots" ] || chown "$desktop_user" "$shots"
  local status=0
  runuser -u "$desktop_user" -- env -i PATH="$PATH" TMPDIR=/tmp \
    KESTRUNE_SCREENSHOT_DIR="$shots" KESTRUNE_E2E_KEEP="${KESTRUNE_E2E_KEEP:-}" \
    bash "$copy/tests/linux/e2e/$(basename "$script")" "$copy/kestrune" "$@" || status=$?
  rm -rf "$copy"
  exit $status
}

sway_tree() { swaymsg -t get_tree 2>/dev/null; }
# sway_view <python condition on `n`, a view of the tree>: prints the first
# matching view's "x y width height visible focused fullscreen".
sway_view() {
  sway_tree | "$session_python" -c "
import json, sys
def views(n):
    yield n
    for c in n.get('nodes', []) + n.get('floating_nodes', []):
        yield from views(c)
for n in views(json.load(sys.stdin)):
    if n.get('type') in ('con', 'floating_con') and ($1):
        r = n['rect']
        print(r['x'], r['y'], r['width'], r['height'], n.get('visible'), n.get('focused'),
              n.get('fullscreen_mode'))
        break
"
}
has_sway_view() { [ -n "$(sway_view "$1")" ]; }

start_sway() {  # start_sway: sway on one headless output, WAYLAND_DISPLAY and SWAYSOCK set
  cat >"$work/sway.config" <<'EOF'
output HEADLESS-1 resolution 1280x800
xwayland disable
default_border none
focus_on_window_activation focus
EOF
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway --config "$work/sway.config" >"$work/sway.log" 2>&1 &
  session_track $!
  wait_for 15 bash -c "ls '$XDG_RUNTIME_DIR'/sway-ipc.*.sock >/dev/null 2>&1" ||
    { echo "FAILED: sway did not start"; cat "$work/sway.log"; exit 1; }
  SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock)
  WAYLAND_DISPLAY=$(basename "$(ls "$XDG_RUNTIME_DIR"/wayland-* | grep -v lock | head -1)")
  export SWAYSOCK WAYLAND_DISPLAY
  wait_for 10 swaymsg -t get_version >/dev/null || { echo "FAILED: sway does not answer"; exit 1; }
}

# waybar with only its tray, in the middle of the top bar: the program's icon
# is then at a known place.
start_waybar() {
  mkdir -p "$work/waybar"
  cat >"$work/waybar/config" <<'EOF'
{ "layer": "top", "position": "top", "height": 30, "modules-center": ["tray"],
  "tray": { "icon-size": 22, "spacing": 4 } }
EOF
  : >"$work/waybar/style.css"
  waybar --config "$work/waybar/config" --style "$work/waybar/style.css" >"$work/waybar.log" 2>&1 &
  session_track $!
  wait_for 15 has_sni_watcher || { echo "FAILED: waybar's tray did not come up"; exit 1; }
}
has_sni_watcher() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:org.kde.StatusNotifierWatcher 2>/dev/null |
    grep -q true
}
sni_items() {
  dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
    org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
    string:RegisteredStatusNotifierItems 2>/dev/null | grep -c 'string "'
}
has_sni_item() { [ "$(sni_items)" -gt 0 ]; }
# What waybar does on a left click on the first item: Activate at the click's place.
activate_sni_item() {
  local item
  item=$(dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher \
    /StatusNotifierWatcher org.freedesktop.DBus.Properties.Get \
    string:org.kde.StatusNotifierWatcher string:RegisteredStatusNotifierItems 2>/dev/null |
    sed -n 's/.*string "\(.*\)"/\1/p' | head -1)
  [ -n "$item" ] || return 1
  local service=${item%%/*} path=/${item#*/}
  [ "$path" != "/$item" ] || path=/StatusNotifierItem
  dbus-send --session --type=method_call --dest="$service" "$path" \
    org.kde.StatusNotifierItem.Activate int32:640 int32:15
}

start_sway_terminal() {
  foot --app-id=terminal sleep 600 >/dev/null 2>&1 &
  session_track $!
  wait_for 10 has_sway_view "n.get('app_id') == 'terminal'" || { echo "FAILED: no terminal"; exit 1; }
}
sway_terminal_fullscreen() {  # the terminal full screen and focused
  swaymsg '[app_id="terminal"] focus' >/dev/null
  swaymsg '[app_id="terminal"] fullscreen enable' >/dev/null
  wait_for 5 has_sway_view "n.get('app_id') == 'terminal' and n.get('fullscreen_mode') == 1" ||
    { echo "FAILED: the terminal is not full screen"; exit 1; }
}

# Types <text> through a virtual keyboard that comes a second before the
# keys: with no other keyboard on the headless seat, programs bind it and
# the compositor gives it to the focused surface first.
sway_type() {  # sway_type <text>
  wtype -s 1000 "$1"
}

# The mean brightness (0..100) of a rectangle of a screenshot.
brightness() {  # brightness <png> <width>x<height>+<x>+<y>
  convert "$1" -crop "$2" -resize 1x1\! -colorspace Gray -format '%[fx:int(100*mean)]' info:
}

sway_screenshot() {  # sway_screenshot <name>: to $shots/<name>.png and $work/<name>.png
  grim "$work/$1.png" 2>/dev/null || { echo "note: no screenshot $1"; return 1; }
  [ -z "$shots" ] || cp "$work/$1.png" "$shots/"
}
