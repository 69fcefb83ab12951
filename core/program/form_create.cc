/*
 * Brings the main form to its starting state: flags first, then paths, settings, texts and
 * captions, with loading set until the settings and texts are in place.
 */
#include "core/program/build_config.h"
#include "core/program/command_line.h"
#include "core/program/version.h"
#include "core/schedule/main_form.h"

namespace kestrune {

void MainForm::StartUp() {
  loading = true;
  action_issued = false;
  warning_cancelled = false;
  auto_started = false;
  auto_started = HasAutoStartArgument(arguments_);
  // Comes before LoadSettings because the settings path is built from app_path.
  app_path = AppPathOf(executable_path_);
  LoadSettings();
  FillTextTable();
  // Needs FillTextTable to have run, which is what sets idle_text.
  state_pane.SetCaption(idle_text);
  loading = false;
  window.SetCaption(ReplaceVersion(window.Caption(), kVersionString));
}

void MainForm::FillTextTable() {
  update_url = std::string(kHomeUrl) + "/kestrune.html";
  idle_text = "无定时任务";
  confirm_exit_text = "您确认要退出定时关机软件";
  too_short_text = "您的设置可能导致系统在启动后马上关闭,请把递减时间设为大于5分钟!";
  expired_text = "设置的时间已经过期!";
  running_text = "定时任务执行中...";
  until_word = "距离";
  remain_word = "还有";
  hours_word = "小时";
  minutes_word = "分";
  seconds_word = "秒";
  tray_title = "NivoKestrune (定时关机)";
  home_url = kHomeUrl;
}

}  // namespace kestrune
