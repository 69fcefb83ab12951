#include "core/controls/main_window_controls.h"

#include "core/base/date_time.h"

namespace kestrune {
namespace {

// Both pickers hold this value until the settings are loaded.
DateTime DesignPickerValue() {
  return EncodeDateTime(2010, 5, 31, 22, 29, 25, 859);
}

}  // namespace

MainWindowControls::MainWindowControls(const LocaleFormats& formats)
    : Window("FormKestrune", kClientWidth, kClientHeight, kDesignCaption),
      LabInfo("LabInfo", &Window, {20, 169, 461, 18}),
      CBAutoRun("CBAutoRun", &Window, {16, 16, 193, 17}),
      GBSet("GBSet", &Window, {16, 40, 462, 89}),
      RzGroupBox2("RzGroupBox2", &GBSet, {0, 1, 462, 51}),
      Label1("Label1", &RzGroupBox2, {9, 25, 48, 14}),
      RBDateTime("RBDateTime", &RzGroupBox2, {86, 24, 105, 17}),
      RBDe("RBDe", &RzGroupBox2, {208, 24, 113, 17}),
      CBRepeat("CBRepeat", &RzGroupBox2, {350, 24, 99, 17}),
      Label2("Label2", &GBSet, {10, 62, 51, 14}),
      DateTimePicker1("DateTimePicker1", &GBSet, {74, 58, 120, 23}, DateTimePicker::Kind::kDate,
                      DesignPickerValue()),
      Label3("Label3", &GBSet, {226, 61, 51, 14}),
      DateTimePicker2("DateTimePicker2", &GBSet, {290, 58, 120, 23}, DateTimePicker::Kind::kTime,
                      DesignPickerValue()),
      RZFenZhong("RZFenZhong", &GBSet, {10, 57, 65, 23}, formats, 1, 10000, 30),
      Label4("Label4", &GBSet, {82, 62, 168, 14}),
      GBOption("GBOption", &Window, {16, 142, 461, 83}),
      RBShutdown("RBShutdown", &GBOption, {24, 24, 129, 17}),
      RBLogoff("RBLogoff", &GBOption, {176, 24, 115, 17}),
      RBRestart("RBRestart", &GBOption, {328, 24, 105, 17}),
      RBForce("RBForce", &GBOption, {24, 48, 129, 17}),
      RBStandby("RBStandby", &GBOption, {176, 48, 129, 17}),
      RBDormancy("RBDormancy", &GBOption, {328, 48, 113, 17}),
      CBWarn("CBWarn", &Window, {16, 231, 139, 17}),
      BTNCloseScreen("BTNCloseScreen", &Window, {12, 250, 149, 26}),
      BTNStart("BTNStart", &Window, {191, 244, 111, 33}),
      BTNStop("BTNStop", &Window, {190, 243, 111, 35}),
      BTNAtOnce("BTNAtOnce", &Window, {359, 243, 120, 35}),
      BTNUpdate("BTNUpdate", &Window, {402, 6, 75, 30}),
      RzStatusBar1("RzStatusBar1", &Window, {0, 283, 486, 19}),
      RzClockStatus2("RzClockStatus2", &RzStatusBar1, {0, 0, 129, 19}),
      RzStatusPane1("RzStatusPane1", &RzStatusBar1, {129, 0, 120, 19}),
      RzStatusPane2("RzStatusPane2", &RzStatusBar1, {249, 0, 236, 19}),
      RzGlyphStatus1("RzGlyphStatus1", &RzStatusBar1, {441, 0, 23, 19}),
      RzGlyphStatus2("RzGlyphStatus2", &RzStatusBar1, {464, 0, 21, 19}) {
  RzGroupBox2.SetCaption("设置关机时间");
  Label1.SetCaption("计时方式");
  RBDateTime.SetCaption("指定时间");
  RBDe.SetCaption("递减方式");
  CBRepeat.SetCaption("重复运行");
  Label2.SetCaption("关机日期:");
  Label3.SetCaption("关机时间:");
  Label4.SetCaption("分钟后执行执行设置的关机选项");
  GBOption.SetCaption("设置关机方式");
  RBShutdown.SetCaption("正常关机");
  RBLogoff.SetCaption("注销");
  RBRestart.SetCaption("重启");
  RBForce.SetCaption("强制关机");
  RBStandby.SetCaption("待机");
  RBDormancy.SetCaption("休眠");
  CBAutoRun.SetCaption("开机自动运行");
  CBWarn.SetCaption("30秒提醒");
  BTNCloseScreen.SetCaption("关闭屏幕");
  BTNStart.SetCaption("开始");
  BTNStop.SetCaption("停止");
  BTNAtOnce.SetCaption("立即关机");
  BTNUpdate.SetCaption("更新");
  RzGlyphStatus1.SetCaption("帮助");  // shown as the hint of a glyph pane
  RzGlyphStatus2.SetCaption("主页");

  // Design state. Set before any handler is attached, so nothing is raised.
  RBDateTime.SetChecked(true);
  RBShutdown.SetChecked(true);
  RZFenZhong.SetVisible(false);
  Label4.SetVisible(false);
  BTNStop.SetVisible(false);
  RzGlyphStatus1.SetVisible(false);
  RzGlyphStatus2.SetVisible(false);
}

std::vector<Control*> MainWindowControls::TabOrder() const {
  auto* self = const_cast<MainWindowControls*>(this);
  return {&self->CBAutoRun,       &self->RBDateTime, &self->RBDe,
          &self->CBRepeat,        &self->RZFenZhong, &self->DateTimePicker2,
          &self->DateTimePicker1, &self->RBShutdown, &self->RBLogoff,
          &self->RBRestart,       &self->RBForce,    &self->RBStandby,
          &self->RBDormancy,      &self->BTNStop,    &self->BTNAtOnce,
          &self->BTNStart,        &self->CBWarn,     &self->BTNUpdate,
          &self->BTNCloseScreen};
}

}  // namespace kestrune
