# Shared by the whole-program tests: a private X server, a private session
# bus, a private home, and the helpers to drive the program with xdotool.
# Source it, then call e2e_setup. KESTRUNE_E2E_KEEP=1 keeps the working
# directory (logs, settings) for a look.

e2e_require() {  # e2e_require <tool...>: skip (77) the test without them
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed"
      exit 77
    fi
  done
}

work=$(mktemp -d)
app_pid=
e2e_pids=()  # helpers to end at exit, in reverse order
failures=0

e2e_cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  local i
  for ((i = ${#e2e_pids[@]} - 1; i >= 0; i--)); do kill "${e2e_pids[$i]}" 2>/dev/null; done
  if [ -n "${KESTRUNE_E2E_KEEP:-}" ]; then echo "kept: $work"; else rm -rf "$work"; fi
}
trap e2e_cleanup EXIT

check() {  # check <description> <command...>
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
  else
    echo "FAILED: $what"
    failures=$((failures + 1))
  fi
}

wait_for() {  # wait_for <seconds> <command...>
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
}

e2e_finish() {
  [ $failures -eq 0 ] && echo "all checks passed"
  exit $((failures > 0))
}

# A display and a session bus of its own; the program's settings, autostart
# entry and lock file in private XDG directories.
e2e_setup() {
  Xvfb -displayfd 9 -noreset -nolisten tcp -screen 0 1024x768x24 9>"$work/display" 2>"$work/xvfb.log" &
  e2e_pids+=($!)
  wait_for 10 test -s "$work/display" || { echo "FAILED: Xvfb did not start"; exit 1; }
  export DISPLAY=":$(head -1 "$work/display")"

  dbus-daemon --session --nofork --nopidfile --print-address=1 >"$work/bus" 2>/dev/null &
  e2e_pids+=($!)
  wait_for 10 test -s "$work/bus" || { echo "FAILED: dbus-daemon did not start"; exit 1; }
  export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus")

  mkdir -p "$work/home" "$work/run" "$work/config/Kestrune"
  chmod 700 "$work/run"
  export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
  export XDG_SESSION_ID=e2e KESTRUNE_TEST_MESSAGE_LOG="$work/boxes.log"
  export LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY SESSION_MANAGER XDG_CURRENT_DESKTOP
  touch "$work/boxes.log"
}

# A tray for the icon (trayer speaks XEmbed). False without trayer.
e2e_start_tray() {
  command -v trayer >/dev/null || return 1
  trayer --edge top --align right --widthtype pixel --width 120 --height 24 >/dev/null 2>&1 &
  e2e_pids+=($!)
  sleep 1
}

start() {  # start <program> [arguments...]: the program under test, in the background
  "$@" >>"$work/stdout" 2>>"$work/stderr" &
  app_pid=$!
}
stop() {
  [ -n "$app_pid" ] || return 0
  kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  app_pid=
}

main_window() { xdotool search --onlyvisible --name '^NivoKestrune V3\.2' 2>/dev/null | head -1; }
has_main_window() { [ -n "$(main_window)" ]; }
no_main_window() { [ -z "$(main_window)" ]; }
click() {  # click <x> <y> inside the client area of $window
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.3
}
stdout_has() { grep -qx "$1" "$work/stdout"; }
boxes_have() { grep -qxF "$1" "$work/boxes.log"; }
tray_icon() {  # the program's docked tray icon
  local id
  for id in $(xdotool search --classname kestrune 2>/dev/null); do
    xdotool getwindowgeometry "$id" 2>/dev/null | grep -q 'Geometry: 2[0-9]x2[0-9]' && echo "$id" &&
      return
  done
}
has_tray_icon() { [ -n "$(tray_icon)" ]; }
double_click_tray_icon() {
  xdotool mousemove --window "$(tray_icon)" 10 10 click --repeat 2 --delay 80 1
}
settings() { printf "$@" >"$XDG_CONFIG_HOME/Kestrune/Kestrune.ini"; }
