#include "core/program/build_config.h"
#include "core/program/command_line.h"
#include "core/program/version.h"
#include "core/schedule/form_kestrune.h"

namespace kestrune {

void TFormKestrune::FormCreate() {
  Loading = true;
  ActionIssued = false;
  WarnCancelled = false;
  AutoStarted = false;
  AutoStarted = HasAutoStartArgument(arguments_);
  AppPath = AppPathOf(executable_path_);
  LoadSettings();
  FillTextTable();
  RzStatusPane1.SetCaption(MsgIdle);
  Loading = false;
  Window.SetCaption(ReplaceVersion(Window.Caption(), kVersionString));
}

void TFormKestrune::FillTextTable() {
  UpdateURL = std::string(kHomeUrl) + "/kestrune.html";
  MsgIdle = "无定时任务";
  MsgConfirmExit = "您确认要退出定时关机软件";
  MsgTooShort = "您的设置可能导致系统在启动后马上关闭,请把递减时间设为大于5分钟!";
  MsgExpired = "设置的时间已经过期!";
  MsgRunning = "定时任务执行中...";
  WordUntil = "距离";
  WordRemain = "还有";
  WordHours = "小时";
  WordMinutes = "分";
  WordSeconds = "秒";
  TrayTitle = "NivoKestrune (定时关机)";
  HomeURL = kHomeUrl;
}

}  // namespace kestrune
