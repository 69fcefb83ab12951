#!/bin/bash
# The heads-up notice and the warning's blocking line, the whole program in
# dry-run mode: python-dbusmock's notification daemon on the private session
# bus gets the notice at its moment and the user's actions on it postpone or
# cancel; without a notification service nothing is shown and no box comes;
# python-dbusmock's logind on a private system bus holds two locks, which the
# warning window asks for each second while it counts.
# Usage: alerts_e2e_test.sh <path of the kestrune executable>
set -uo pipefail

program=$1
source "$(dirname "$0")/e2e_lib.sh"
e2e_require Xvfb xdotool dbus-daemon
e2e_setup --logind
export KESTRUNE_DRY_RUN=1

# A daily schedule for <seconds> from now (C.UTF-8 times read "HH:mm:ss"):
# the first activation arms it. Sets $target (seconds since the epoch).
arm_daily_in() {  # arm_daily_in <seconds> <more [Set] lines>
  target=$(($(date +%s) + $1))
  settings "[CB]\nRBFS=1\nCBCF=1\n[Set]\nSJ=$(date -d "@$target" +%H:%M:%S)\nSD=1\n$2"
}
hh_mm() { date -d "@$1" +%H:%M; }
requested() { grep -q '^dry-run:' "$work/stdout"; }
until_epoch() { while [ "$(date +%s)" -lt "$1" ]; do sleep 0.2; done; }
notices() { grep -c ' Notify ' "$work/notifications.log" 2>/dev/null || true; }
notices_are() { [ "$(notices)" -eq "$1" ]; }
logged() { grep -qF -- "$1" "$work/notifications.log"; }

# --- No notification service: the notice is left out, quietly.
arm_daily_in 63 'Notify=1\n'
start_shown "$program"
check "without a notification service the program says so on stderr only" \
  wait_for 15 grep -q "No desktop notification" "$work/stderr"
check "  and shows no box" test ! -s "$work/boxes.log"
check "  and goes on" kill -0 "$app_pid"
stop

# --- A notification service with actions.
e2e_start_notifications "body actions" || { echo "FAILED: the notification mock did not start"; exit 1; }
: >"$work/stdout"
arm_daily_in 70 'Notify=1\nSnooze=1\n'
start_shown "$program"
sleep 3
check "no notice before its moment" notices_are 0
check "the notice comes a minute before the target" wait_for 15 logged ' Notify '
check "  not earlier" test "$(date +%s)" -ge $((target - 61))
summary="\"将在 $(hh_mm "$target") 关机\" \"请注意保存尚未保存的文件...\""
actions='["default", "显示", "postpone", "推迟1分钟", "cancel", "取消"]'
check "  saying what and when, with Postpone and Cancel" logged "$summary $actions"

invoke_notice_action 1 postpone
check "Postpone withdraws the notice" wait_for 5 logged ' CloseNotification 1'
check "  and the new target is noticed a minute before it" wait_for 75 notices_are 2
check "  at the old target" test "$(date +%s)" -ge $((target - 1))
check "  naming the new time" logged "\"将在 $(hh_mm $((target + 60))) 关机\""
sleep 2
check "nothing was requested at the old target" bash -c "! grep -q '^dry-run:' '$work/stdout'"

invoke_notice_action 2 cancel
check "Cancel withdraws the notice" wait_for 5 logged ' CloseNotification 2'
until_epoch $((target + 63))
check "  and nothing is requested at the new target" bash -c "! grep -q '^dry-run:' '$work/stdout'"
check "  nor noticed again" notices_are 2
check "no box was shown" test ! -s "$work/boxes.log"
stop

# --- Two locks at logind, shown while the warning counts.
mock "mock.AddMethod('$manager', 'ListInhibitors', '', 'a(ssssuu)', 'ret = [(\"shutdown:sleep\", \"Firefox\", \"正在下载\", \"block\", 1000, 10), (\"shutdown\", \"Backup\", \"Copying files\", \"delay\", 0, 11)]')"
asked() { grep -c ' ListInhibitors$' "$work/logind.log" 2>/dev/null || true; }

arm_daily_in 34 'Notify=0\n'
sed -i 's/^\[CB\]$/[CB]\nWarn=1/' "$ini"
start_shown "$program"
check "nobody is asked before the warning" test "$(asked)" -eq 0
check "the warning opens" wait_for 20 has_warning_window
sleep 3.5
check "logind is asked each second while it counts" test "$(asked)" -ge 3
import -window "$(warning_window)" "$work/warning-blocked.png" 2>/dev/null &&
  echo "the warning with its blocking line: $work/warning-blocked.png"
window=$(warning_window)
click 290 92  # BTNCancel, right of the postpone button
check "Cancel closes the warning" wait_for 5 no_warning_window
count=$(asked)
sleep 2
check "  and nobody is asked after it" test "$(asked)" -eq "$count"
check "nothing was requested" bash -c "! grep -q '^dry-run:' '$work/stdout'"

e2e_finish
