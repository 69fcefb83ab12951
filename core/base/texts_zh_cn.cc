// The program's first texts: Simplified Chinese.
#include "core/base/text_catalogue.h"

namespace kestrune {
namespace {

// Buttons and action names have separate ids because their wording may differ: the button says 待机
// where the action name is 挂起, and the action names have to read well inside sentences such as
// kCountdownLine. kMissedSummary names the moment, %2, before the action, %1, as Chinese word
// order asks. The literals are plain char, so their bytes depend on the character set the compiler
// is told to use.
constexpr CatalogueEntry kEntries[] = {
    {Text::kWindowCaption, "NivoKestrune V$V$(定时关机)"},
    {Text::kTimingGroup, "设置关机时间"},
    {Text::kTimingModeLabel, "计时方式"},
    {Text::kDateModeButton, "指定时间"},
    {Text::kCountdownModeButton, "递减方式"},
    {Text::kRepeatBox, "重复运行"},
    {Text::kDateLabel, "关机日期:"},
    {Text::kTimeLabel, "关机时间:"},
    {Text::kMinutesLabel, "分钟后执行执行设置的关机选项"},
    {Text::kActionGroup, "设置关机方式"},
    {Text::kShutDownButton, "正常关机"},
    {Text::kLogOffButton, "注销"},
    {Text::kRestartButton, "重启"},
    {Text::kForcedShutDownButton, "强制关机"},
    {Text::kSuspendButton, "待机"},
    {Text::kHibernateButton, "休眠"},
    {Text::kStartAtLogonBox, "开机自动运行"},
    {Text::kWarnBox, "30秒提醒"},
    {Text::kScreenOffButton, "关闭屏幕"},
    {Text::kScreenOffUnavailable, "此会话中无法关闭屏幕"},
    {Text::kStartButton, "开始"},
    {Text::kStopButton, "停止"},
    {Text::kShutDownNowButton, "立即关机"},
    {Text::kUpdateButton, "更新"},
    {Text::kHelpPane, "帮助"},
    {Text::kHomePane, "主页"},
    {Text::kActionShutDown, "关机"},
    {Text::kActionLogOff, "注销"},
    {Text::kActionRestart, "重启"},
    {Text::kActionForcedShutDown, "强行关机"},
    {Text::kActionSuspend, "挂起"},
    {Text::kActionHibernate, "休眠"},
    {Text::kIdle, "无定时任务"},
    {Text::kRunning, "定时任务执行中..."},
    {Text::kConfirmExit, "您确认要退出定时关机软件"},
    {Text::kTooShort, "您的设置可能导致系统在启动后马上关闭,请把递减时间设为大于5分钟!"},
    {Text::kExpired, "设置的时间已经过期!"},
    {Text::kSkippedMoment, "设置的时间在当天因夏令时调整而不存在!"},
    {Text::kNoDayChosen, "没有选择星期几,请至少选择一天!"},
    {Text::kBeyondLastDay, "设置的时间超出了可以表示的范围(9999年12月31日以后)!"},
    {Text::kCannotShutDown, "此计算机不允许本程序关机,定时任务未启动。"},
    {Text::kCannotRestart, "此计算机不允许本程序重新启动,定时任务未启动。"},
    {Text::kNoStandby, "此计算机没有待机功能,到时只会休眠或什么也不做,定时任务未启动。"},
    {Text::kNoHibernation, "此计算机已关闭休眠功能,到时什么也不会做,定时任务未启动。"},
    {Text::kPasswordAtMoment, "定时任务已启动。到时系统会要求输入密码,无人输入则不会执行。"},
    {Text::kCountdownLine, "距离%1还有%2小时%3分%4秒"},
    {Text::kTrayTitle, "NivoKestrune (定时关机)"},
    {Text::kTrayShow, "显示(&S)"},
    {Text::kTrayExit, "退出(&E)"},
    {Text::kWarningBefore, "离系统关机还有"},
    {Text::kWarningAfter, "秒,请注意保存尚未保存的文件..."},
    {Text::kCancel, "取消"},
    {Text::kPostpone, "推迟%1分钟"},
    {Text::kNoticeSummary, "将在 %1 %2"},
    {Text::kNoticeBody, "请注意保存尚未保存的文件..."},
    {Text::kNoticeShow, "显示"},
    {Text::kBlockersOverridden, "(将被强制关闭)"},
    {Text::kStartAtLogonDisabledBySystem,
     "Windows 已在“启动应用”中关闭了本程序的开机自动运行，请在打开的设置页中重新启用它。"},
    {Text::kRequestRefusedSummary, "%1未能执行"},
    {Text::kRequestRefusedBody, "系统拒绝了请求：%1"},
    {Text::kMissedSummary, "错过了计划于%2执行的%1"},
    {Text::kMissedBody, "计算机一直处于睡眠状态，直到%3才唤醒。"},
};
// Texts may repeat, ids may not: 注销 and 休眠 each stand under two ids and pass, since only the id is
// compared with the index. Of the text itself, just the pointer and the first byte are looked at.
static_assert(IsCompleteCatalogue(kEntries));

}  // namespace

// The entries and the function are both constexpr, so the table is filled by constant
// initialisation and can be read even while static objects in other files are still being
// constructed.
const std::array<const char*, kTextCount> kSimplifiedChineseTexts = CatalogueTexts(kEntries);

}  // namespace kestrune
