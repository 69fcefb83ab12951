#!/bin/bash
# The program on a Wayland compositor: sway on a headless output, waybar as
# the tray, a full-screen terminal in front; dry-run. Input is real:
# keys through the virtual keyboard (wtype).
set -u
dir=$(dirname "$0")
program=$1
# shellcheck source=tests/linux/e2e/desktop_lib.sh
source "$dir/desktop_lib.sh"
run_as_desktop_user "$0" "$program"
e2e_require sway swaymsg waybar foot wtype grim dbus-daemon dbus-send

session_start_bus || { echo "FAILED: dbus-daemon did not start"; exit 1; }
session_private_home sway
export QT_QPA_PLATFORM=wayland KESTRUNE_DRY_RUN=1 XDG_CURRENT_DESKTOP=sway
unset DISPLAY
start_sway
start_sway_terminal

main_view="n.get('app_id') == 'kestrune' and n.get('name', '').startswith('NivoKestrune V3.2')"
shown_and_focused() {  # shown_and_focused <view condition>
  [ "$(sway_view "$1" | cut -d' ' -f5,6)" = "True True" ]
}

# The main window, started by hand beside a terminal.
start "$program"
check "the main window is shown and focused" wait_for 15 shown_and_focused "$main_view"
sway_screenshot sway-main-window

# No tray yet: armed from the command line, the window stays where the user
# can reach it (sway has no minimised windows).
check "arming from the command line answers" "$program" --in 10 --action restart
main_on_screen() { [ "$(sway_view "$main_view" | cut -d' ' -f5)" = True ]; }
check "without a tray, arming leaves the window on screen" bash -c \
  "$(declare -f sway_tree sway_view main_on_screen); main_view=\"$main_view\"; session_python=$session_python
   for i in 1 2 3 4 5 6 7 8 9 10; do main_on_screen || exit 1; sleep 0.2; done"
"$program" --stop >/dev/null

# The panel comes up after the program, as at a login: the icon follows.
start_waybar
check "the icon reaches a tray that came later" wait_for 10 has_sni_item
"$program" --in 10 --action restart >/dev/null
check "armed now, the main window goes to the tray" wait_for 5 bash -c \
  "$(declare -f sway_tree sway_view main_on_screen); main_view=\"$main_view\"; session_python=$session_python
   ! main_on_screen"
sway_screenshot sway-tray-icon
# The headless output has no pointer to click with; the call is the one
# waybar makes on a click.
activate_sni_item
check "activating the tray icon brings the main window back, focused" \
  wait_for 5 shown_and_focused "$main_view"
"$program" --stop >/dev/null

# The warning over a full-screen terminal, which has the focus when the
# count starts.
sway_terminal_fullscreen
"$program" --at "$(soon 25)" --warn --action restart >/dev/null
# Mapped as a window or as an overlay: either way it draws in the middle of
# the screen, light over the dark terminal.
warning_drawn() {
  sway_screenshot sway-warning-over-full-screen >/dev/null &&
    [ "$(brightness "$work/sway-warning-over-full-screen.png" 418x115+431+342)" -gt 50 ]
}
check "the warning is drawn over the full-screen terminal" wait_for 10 warning_drawn
check "the terminal stays full screen" \
  has_sway_view "n.get('app_id') == 'terminal' and n.get('fullscreen_mode') == 1"
# A space typed now presses the warning's focused button (postpone) only
# when the warning has the keyboard.
sway_type ' '
check "the warning has the keyboard focus" wait_for 5 postponed "$program"
check "nothing was requested" bash -c "! grep -q 'dry-run: reboot' '$work/stdout'"

stop

# Turning the screens off, for real: the compositor's outputs, not the
# machine. The program runs without dry-run here, so every other request it
# could make goes to a logind mock on a private system bus. The button is
# pressed through the accessibility bus, as assistive tools press it: the
# headless seat has no pointer.
if session_has_dbusmock && [ -x /usr/libexec/at-spi-bus-launcher ] &&
  /usr/bin/python3 -c "import pyatspi" 2>/dev/null; then
  e2e_start_system_bus
  e2e_start_logind
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
  session_track $!
  # The headless output cannot really go dark: sway tries, and logs that its
  # backend refused ("Failed to commit output"), which is the sign that the
  # request reached the compositor and was acted on.
  tried_off() { [ "$(grep -c 'Failed to commit output' "$work/sway.log")" -gt "$1" ]; }
  swaymsg '[app_id="terminal"] fullscreen disable' >/dev/null
  start env -u KESTRUNE_DRY_RUN QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program"
  wait_for 15 shown_and_focused "$main_view"
  commits=$(grep -c 'Failed to commit output' "$work/sway.log")
  /usr/bin/python3 "$dir/atspi_driver.py" press 关闭屏幕 >>"$work/atspi.log" 2>&1
  check "the screen-off button asks the compositor to turn its output off" \
    wait_for 5 tried_off "$commits"
  check "with nothing on stderr" test ! -s "$work/stderr"
  check "and requests nothing of logind" \
    bash -c "! grep -qE 'PowerOff|Reboot|Suspend|Hibernate|Terminate' '$work/logind.log'"
  stop
else
  echo "skipped: python3-dbusmock or AT-SPI missing (screen off)"
fi
e2e_finish
