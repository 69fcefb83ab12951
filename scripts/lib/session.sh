# shellcheck shell=bash
# A throw-away desktop session for the scripts and the whole-program tests:
# a virtual display, private D-Bus daemons, python-dbusmock's logind, a tray,
# a private home and the Chinese locale, all ended and removed by one trap.
# Nothing started here can reach this machine's own display, session or
# logind, and the buses start none of the D-Bus services installed on it.
#
#   source scripts/lib/session.sh       # makes $session_dir, sets the trap
#   session_start_display               # Xvfb, exports DISPLAY
#   session_start_bus                   # exports DBUS_SESSION_BUS_ADDRESS
#   session_private_home e2e            # HOME, XDG_*, message log, C.UTF-8
#   session_start_system_bus && session_start_logind "$session_dir/logind.log"
#   mock "mock.AddMethod(...)"          # drives the logind mock
#   session_start_tray || echo "no tray"
#   session_use_zh_cn_locale            # LANG=zh_CN.UTF-8, built if missing
#   wait_for 10 some_command args...
#
# Each session_start_* returns non-zero with a line on stderr when the thing
# did not come up; callers decide whether that fails, skips or is shrugged off.
# Works under `set -e`, `set -u` and without them. The Wine tests can use
# session_start_display and session_use_zh_cn_locale alone.

if [ -n "${session_dir:-}" ]; then
  return 0  # sourced twice (a test library and its test): one session
fi
session_dir=$(mktemp -d "${TMPDIR:-/tmp}/kestrune-session-XXXXXX")
session_keep=${session_keep:-}  # non-empty: leave $session_dir for a look
session_helpers=()               # pids ended at exit, last started first
session_exit_steps=()            # commands run at exit before that, last added first
# The dbusmock interpreter: Debian's, where python3-dbusmock lives, not
# whatever python3 comes first on PATH.
session_python=/usr/bin/python3

session_at_exit() {  # session_at_exit <command string>
  session_exit_steps+=("$1")
}

session_cleanup() {
  local status=$? i pid
  set +e
  for ((i = ${#session_exit_steps[@]} - 1; i >= 0; i--)); do eval "${session_exit_steps[$i]}"; done
  for ((i = ${#session_helpers[@]} - 1; i >= 0; i--)); do
    pid=${session_helpers[$i]}
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  if [ -n "$session_keep" ]; then
    echo "kept: $session_dir"
  else
    rm -rf "$session_dir"
  fi
  return $status
}
# Bash runs it on a signal's exit too (a timeout's SIGTERM, Ctrl+C).
trap session_cleanup EXIT

session_track() {  # session_track <pid>: end it at exit
  session_helpers+=("$1")
}

wait_for() {  # wait_for <seconds> <command...>: true once the command is
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
}

session_missing() {  # session_missing <tool...>: prints those not installed
  local tool
  for tool in "$@"; do command -v "$tool" >/dev/null || echo "$tool"; done
}

# A display of its own on a free number (the server picks it and writes it
# to fd 9). -noreset keeps the server up when its last client leaves, which
# happens between the starts a test makes.
session_start_display() {  # session_start_display [WIDTHxHEIGHTxDEPTH]
  local screen=${1:-1024x768x24} file=$session_dir/display
  Xvfb -displayfd 9 -noreset -nolisten tcp -screen 0 "$screen" 9>"$file" 2>"$session_dir/xvfb.log" &
  session_track $!
  wait_for 10 test -s "$file" || { echo "Xvfb did not start" >&2; return 1; }
  DISPLAY=":$(head -1 "$file")"
  export DISPLAY
}

# The bus daemons' configuration: no service directories, so nothing the
# machine has installed is ever activated on our buses.
session_bus_config=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/private-bus.conf

# A bus daemon with its socket in $session_dir; sets session_bus_address.
session_bus() {  # session_bus <name>
  local file=$session_dir/$1.address
  dbus-daemon --config-file="$session_bus_config" --nofork --nopidfile \
    --address="unix:path=$session_dir/$1" --print-address=1 >"$file" 2>/dev/null &
  session_track $!
  wait_for 10 test -s "$file" || { echo "dbus-daemon ($1) did not start" >&2; return 1; }
  session_bus_address=$(head -1 "$file")
}

session_start_bus() {
  session_bus session-bus || return 1
  export DBUS_SESSION_BUS_ADDRESS=$session_bus_address
}

# True when the system bus the programs will use is one of ours.
session_system_bus_is_private() {
  case ${DBUS_SYSTEM_BUS_ADDRESS:-} in
    "unix:path=$session_dir/"*) return 0 ;;
    *) return 1 ;;
  esac
}

# A second bus daemon standing in for the system bus: programs run without
# dry-run reach it, never the machine's own logind.
session_start_system_bus() {
  session_bus system-bus || return 1
  export DBUS_SYSTEM_BUS_ADDRESS=$session_bus_address
  session_system_bus_is_private || {
    echo "refusing to use $DBUS_SYSTEM_BUS_ADDRESS as a private system bus" >&2
    return 1
  }
}

session_has_dbusmock() { "$session_python" -c 'import dbusmock' 2>/dev/null; }

# mock <python statements on `mock`, the logind mock's control interface> [arg...]
# The statements see the further arguments as `args`.
mock() {
  session_system_bus_is_private || {
    echo "mock: the system bus is not a private one" >&2
    return 1
  }
  "$session_python" - "$@" <<'EOF'
import os, sys, dbus
args = sys.argv[2:]
bus = dbus.bus.BusConnection(os.environ["DBUS_SYSTEM_BUS_ADDRESS"])
mock = dbus.Interface(bus.get_object("org.freedesktop.login1", "/org/freedesktop/login1"),
                      "org.freedesktop.DBus.Mock")
exec(sys.argv[1])
EOF
}

# python-dbusmock's logind on the private system bus, each call logged to
# <log>; returns once the mock answers.
session_start_logind() {  # session_start_logind <log>
  session_system_bus_is_private || {
    echo "no private system bus: logind mock not started" >&2
    return 1
  }
  "$session_python" -m dbusmock --system --template logind -l "$1" >/dev/null 2>&1 &
  session_track $!
  wait_for 10 mock "mock.GetCalls()" 2>/dev/null || { echo "the logind mock did not start" >&2; return 1; }
}

# A tray for the programs' icons (trayer speaks XEmbed); false without trayer.
session_start_tray() {
  command -v trayer >/dev/null || return 1
  trayer --edge top --align right --widthtype pixel --width 120 --height 24 >/dev/null 2>&1 &
  session_track $!
  sleep 1  # docking before that misses the tray
}

# The home, XDG directories and environment of a desktop user who has never
# run the program: settings, autostart entry and lock file stay in
# $session_dir, message boxes go to $KESTRUNE_TEST_MESSAGE_LOG, and nothing of
# the caller's desktop (Wayland, session manager, platform theme) leaks in.
session_private_home() {  # session_private_home <login session id>
  mkdir -p "$session_dir/home" "$session_dir/run" "$session_dir/config/Kestrune"
  chmod 700 "$session_dir/run"
  export HOME=$session_dir/home XDG_CONFIG_HOME=$session_dir/config XDG_RUNTIME_DIR=$session_dir/run
  export XDG_SESSION_ID=$1 KESTRUNE_TEST_MESSAGE_LOG=$session_dir/boxes.log
  # Dates in the C locale's forms; the texts in the program's first language
  # (a caller may set KESTRUNE_TEST_LANGUAGE=en or zh_TW for another).
  export LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=${KESTRUNE_TEST_LANGUAGE:-zh_CN} QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY SESSION_MANAGER XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORMTHEME
  : >"$KESTRUNE_TEST_MESSAGE_LOG"
}

# LANG and LC_ALL set to zh_CN.UTF-8; when the system has no such locale it is
# built under $session_dir and found through LOCPATH, so the machine's locales
# stay as they are.
session_use_zh_cn_locale() {
  if ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf-\?8'; then
    export LOCPATH=$session_dir/locales
    mkdir -p "$LOCPATH"
    # localedef warns (and exits 1) about the zh_CN source's non-ISO names.
    localedef -i zh_CN -f UTF-8 "$LOCPATH/zh_CN.UTF-8" 2>/dev/null
    [ -f "$LOCPATH/zh_CN.UTF-8/LC_CTYPE" ] || { echo "could not build the zh_CN.UTF-8 locale" >&2; return 1; }
  fi
  export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
}
