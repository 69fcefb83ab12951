#!/bin/bash
# The whole program driven through AT-SPI on a private X server and session
# bus, in dry-run mode: every way assistive technology works a control reaches
# the program and its settings file as a click or typing does, and each control
# carries its role and name.
# Usage: accessibility_e2e_test.sh <path of the kestrune executable>
set -uo pipefail

program=$1
source "$(dirname "$0")/e2e_lib.sh"
e2e_require Xvfb dbus-daemon /usr/libexec/at-spi-bus-launcher
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }
e2e_setup
export KESTRUNE_DRY_RUN=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
driver_script=$(cd "$(dirname "$0")" && pwd)/atspi_driver.py
driver() { /usr/bin/python3 "$driver_script" "$@"; }
armed() { driver tree >"$work/tree-now" && grep -qx 'label: 定时任务执行中...' "$work/tree-now"; }

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
session_helpers+=($!)
start_shown "$program"

driver tree >"$work/tree" || { echo "FAILED: the accessible tree cannot be read"; exit 1; }
expected_tree="check box: 开机自动运行
panel: 设置关机时间
label: 计时方式
radio button: 指定时间
radio button: 递减方式
radio button: 条件
check box: 重复运行
label: 关机日期:
spin button: 关机日期:
label: 关机时间:
spin button: 关机时间:
text: 分钟后执行执行设置的关机选项
label: 分钟后执行执行设置的关机选项
check box: 星期一
check box: 星期二
check box: 星期三
check box: 星期四
check box: 星期五
check box: 星期六
check box: 星期日
check box: 程序结束
text: 要等待结束的程序名或进程号
check box: 离开
text: 无键盘鼠标操作的分钟数
label: 分钟
check box: 播放结束
check box: 系统空闲
text: 系统空闲的分钟数
label: 分钟
label: CPU低于
text: CPU上限(百分比),0为不限
label: %
label: 网络低于
text: 网络上限(KB/s),0为不限
label: KB/s
panel: 设置关机方式
radio button: 正常关机
radio button: 注销
radio button: 重启
radio button: 强制关机
radio button: 待机
radio button: 休眠
radio button: 锁定
radio button: 运行命令
label: 程序:
text: 程序:
push button: 选择要运行的程序
label: 参数:
text: 参数:
check box: 30秒提醒
push button: 关闭屏幕
push button: 开始
push button: 停止
push button: 立即关机
push button: 更新
label: 无定时任务
push button: 帮助
push button: 主页"
# The window's own title and the clock pane's running time are left out.
tree_is_expected() {
  diff <(echo "$expected_tree") <(grep -v -e '^filler: ' -e '^label: [0-9]' "$work/tree")
}
check "every control has its role and name" tree_is_expected

driver toggle 30秒提醒
check "Toggle on the warning box sets the option" wait_for 5 grep -q "^Warn=1" "$ini"
check "and the box reads checked" test "$(driver checked 30秒提醒)" = checked

driver toggle 递减方式
check "Toggle on a timing radio button switches the mode" wait_for 5 grep -q "^RBFS=0" "$ini"
check "and the other one reads unchecked" test "$(driver checked 指定时间)" = unchecked
driver toggle 递减方式
check "Toggle on the checked one leaves it checked" test "$(driver checked 递减方式)" = checked

driver set-text 分钟后执行执行设置的关机选项 45
check "text set on the minutes editor is the program's value" wait_for 5 grep -q "^FZ=45" "$ini"

driver toggle 条件
check "Toggle on the conditions' radio button chooses them" wait_for 5 grep -q "^Condition=1" "$ini"
driver set-text 要等待结束的程序名或进程号 firefox
driver toggle 程序结束
check "Toggle on a condition's box ticks it" wait_for 5 grep -q "^WaitFor=1" "$ini"
# The program handles its requests in order: the text came before the tick.
check "while its box was clear, its editor took no text" bash -c "! grep -q '^Program=' '$ini'"
driver set-text 要等待结束的程序名或进程号 firefox
check "and its editor then takes the program's name" wait_for 5 grep -q "^Program=firefox" "$ini"
driver toggle 系统空闲
driver set-text "CPU上限(百分比),0为不限" 5
check "the quiet box with its processor limit" \
  wait_for 5 bash -c "grep -q '^WaitFor=5' '$ini' && grep -q '^QuietCpu=5' '$ini'"
driver toggle 递减方式
check "back to the countdown, which the file keeps" wait_for 5 grep -q "^Condition=0" "$ini"

driver toggle 待机
check "Toggle on an action radio button picks the action" wait_for 5 grep -q "^SD=5" "$ini"
check "and the earlier one reads unchecked" test "$(driver checked 正常关机)" = unchecked

driver toggle 星期三
check "a day toggle does nothing while it is not shown" test "$(driver checked 星期三)" = checked
driver toggle 指定时间
driver toggle 重复运行
check "with the repeat the day toggles stand in the date picker's place" wait_for 5 grep -q "^CBCF=1" "$ini"
driver toggle 星期三
check "Toggle on a day toggle stores the days" wait_for 5 grep -q "^Days=123" "$ini"
check "and the day reads unchecked" test "$(driver checked 星期三)" = unchecked
check "the next day still reads checked" test "$(driver checked 星期四)" = checked
driver toggle 重复运行
wait_for 5 grep -q "^CBCF=0" "$ini"
driver toggle 递减方式
wait_for 5 grep -q "^RBFS=0" "$ini"

driver toggle 锁定
check "Toggle on the lock radio button picks it" wait_for 5 grep -q "^SD=7" "$ini"
driver toggle 运行命令
driver set-text 程序: /usr/bin/rsync
check "text set on the program field is the command" wait_for 5 grep -q "^Command=/usr/bin/rsync" "$ini"
driver set-text 参数: "-a /home /backup"
check "and on the arguments field its arguments" wait_for 5 grep -q "^CommandArgs=-a /home /backup" "$ini"
driver toggle 待机

driver press 开始
check "Press on the start button arms the schedule" wait_for 5 armed

e2e_finish
