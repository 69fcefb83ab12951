#!/bin/bash
# The program under a real X window manager (openbox or xfwm4) on Xvfb, with
# trayer as the tray and a full-screen terminal; dry-run. What the window
# manager reports is read from the root window's EWMH properties.
set -u
program=$1
wm=$2
# shellcheck source=tests/linux/e2e/desktop_lib.sh
source "$(dirname "$0")/desktop_lib.sh"
e2e_require "$wm" Xvfb xdotool xprop xwininfo xterm trayer import dbus-daemon
export KESTRUNE_DRY_RUN=1
e2e_setup
start_window_manager "$wm"

start_shown "$program"
check "the main window is active" wait_for 5 is_active "$window"
x_screenshot "$wm-main-window"

# No tray yet (a panel that comes up after the program at login): a minimise
# leaves the window on the task bar, where the user can find it again.
is_iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
xdotool windowminimize "$window"
check "with no tray a minimise leaves the window minimised, not hidden" wait_for 5 is_iconic "$window"
e2e_start_tray || { echo "FAILED: trayer did not start"; exit 1; }
check "a tray that starts later takes the icon" wait_for 10 has_tray_icon
xdotool windowactivate "$window" 2>/dev/null
wait_for 5 is_active "$window"

# What a session manager restarts from a session saved earlier ends quietly:
# start at logon brings the program back, not the session.
check "a start restored by the session manager ends at once" "$program" -session 10b1c2d3e4
check "and shows no message" test ! -s "$work/boxes.log"

# Minimised by the user through the window manager: with a tray the window
# goes there, and nothing the window manager reports afterwards brings it
# back.
xdotool windowminimize "$window"
check "a minimise hides the main window" wait_for 5 no_main_window
check "the tray icon is there" wait_for 5 has_tray_icon
came_back() { ! no_main_window; }
# Staying away takes time to show: the window manager's late state changes
# come within a second.
check "and it stays minimised" bash -c "$(declare -f main_window no_main_window came_back wait_for)
  ! wait_for 3 came_back"

# Started again with nothing to do: the window in the tray comes back; once
# on screen, a further start only says that the program runs already.
check "a second start brings the window back from the tray" "$program"
check "which is on screen again" wait_for 5 has_main_window
check "and no message" test ! -s "$work/boxes.log"
"$program"
check "a start while the window is on screen says it runs already" \
  boxes_have "message: The program already start"
window=$(main_window)
xdotool windowminimize "$window"
wait_for 5 no_main_window

xdotool mousemove --window "$(tray_icon)" 10 10 click 3
sleep 1  # the menu is the program's own, but nothing tells when it is drawn
x_screenshot "$wm-tray-menu"
xdotool key Escape
double_click_tray_icon
check "a double-click on the tray icon brings the window back" wait_for 5 has_main_window
window=$(main_window)
check "and makes it the active window" wait_for 5 is_active "$window"

# The warning over a full-screen terminal that has the focus.
start_fullscreen_terminal
xdotool windowactivate "$terminal" 2>/dev/null
wait_for 5 is_active "$terminal"
"$program" --at "$(soon 25)" --warn --action restart >/dev/null
check "the warning opens" wait_for 10 has_warning_window
warning=$(warning_window)
check "the warning is the active window" wait_for 5 is_active "$warning"
check "stacked above the full-screen terminal" \
  bash -c "[ \"\$($(declare -f root_property topmost_of); topmost_of $warning $terminal)\" = $warning ]"
x_screenshot "$wm-warning-over-full-screen"
# The keyboard is the warning's: a space presses its focused button.
xdotool key space
check "a key typed reaches it (its postpone)" wait_for 5 postponed "$program"

"$program" --at "$(soon 25)" --warn --action restart >/dev/null
wait_for 10 has_warning_window
window=$(warning_window)
click 290 92  # Cancel
check "its Cancel disarms" wait_for 5 disarmed "$program"
check "nothing was requested" bash -c "! grep -q 'dry-run: reboot' '$work/stdout'"

# The conditions' rows in the window the window manager frames.
wait_for 5 has_main_window
window=$(main_window)
click 305 73  # RBCondition
check "the conditions are chosen" wait_for 5 grep -q "^Condition=1" "$ini"
click 34 109  # CBWaitProgram
click 34 135  # CBWaitQuiet
check "and two of their boxes ticked" wait_for 5 grep -q "^WaitFor=5" "$ini"
xdotool mousemove --window "$window" 300 20  # no tooltip in the picture
x_screenshot "$wm-main-conditions"

stop
e2e_finish
