// Traditional Chinese, for Taiwan, Hong Kong and Macao.
#include "core/base/text_catalogue.h"

namespace kestrune {
namespace {

// The rows follow the same order as the other catalogues, so a new Text value needs a row at the
// same position in all three. The warning halves carry no blanks next to the number, unlike the
// English ones, because Chinese sets none there. In the tray texts the & stands before a Latin
// letter in brackets, as the words themselves contain no letter to mark.
constexpr CatalogueEntry kEntries[] = {
    {Text::kWindowCaption, "NivoKestrune V$V$(定時關機)"},
    {Text::kTimingGroup, "設定關機時間"},
    {Text::kTimingModeLabel, "計時方式"},
    {Text::kDateModeButton, "指定時間"},
    {Text::kCountdownModeButton, "遞減方式"},
    {Text::kRepeatBox, "重複執行"},
    {Text::kDateLabel, "關機日期:"},
    {Text::kTimeLabel, "關機時間:"},
    {Text::kMinutesLabel, "分鐘後執行設定的關機選項"},
    {Text::kActionGroup, "設定關機方式"},
    {Text::kShutDownButton, "正常關機"},
    {Text::kLogOffButton, "登出"},
    {Text::kRestartButton, "重新啟動"},
    {Text::kForcedShutDownButton, "強制關機"},
    {Text::kSuspendButton, "待命"},
    {Text::kHibernateButton, "休眠"},
    {Text::kStartAtLogonBox, "開機自動執行"},
    {Text::kWarnBox, "30秒提醒"},
    {Text::kScreenOffButton, "關閉螢幕"},
    {Text::kScreenOffUnavailable, "此工作階段中無法關閉螢幕"},
    {Text::kStartButton, "開始"},
    {Text::kStopButton, "停止"},
    {Text::kShutDownNowButton, "立即關機"},
    {Text::kUpdateButton, "更新"},
    {Text::kHelpPane, "說明"},
    {Text::kHomePane, "首頁"},
    {Text::kActionShutDown, "關機"},
    {Text::kActionLogOff, "登出"},
    {Text::kActionRestart, "重新啟動"},
    {Text::kActionForcedShutDown, "強制關機"},
    {Text::kActionSuspend, "睡眠"},
    {Text::kActionHibernate, "休眠"},
    {Text::kIdle, "無定時工作"},
    {Text::kRunning, "定時工作執行中..."},
    {Text::kConfirmExit, "您確定要結束定時關機軟體嗎"},
    {Text::kTooShort, "您的設定可能導致系統在啟動後馬上關閉,請把遞減時間設為大於5分鐘!"},
    {Text::kExpired, "設定的時間已經過期!"},
    {Text::kSkippedMoment, "設定的時間在當天因夏令時間調整而不存在!"},
    {Text::kNoDayChosen, "沒有選擇星期幾,請至少選擇一天!"},
    {Text::kBeyondLastDay, "設定的時間超出了可以表示的範圍(9999年12月31日以後)!"},
    {Text::kCannotShutDown, "此電腦不允許本程式關機,定時工作未啟動。"},
    {Text::kCannotRestart, "此電腦不允許本程式重新啟動,定時工作未啟動。"},
    {Text::kNoStandby, "此電腦沒有待機功能,屆時只會休眠或什麼也不做,定時工作未啟動。"},
    {Text::kNoHibernation, "此電腦已關閉休眠功能,屆時什麼也不會做,定時工作未啟動。"},
    {Text::kPasswordAtMoment, "定時工作已啟動。屆時系統會要求輸入密碼,無人輸入則不會執行。"},
    {Text::kCountdownLine, "距離%1還有%2小時%3分%4秒"},
    {Text::kTrayTitle, "NivoKestrune (定時關機)"},
    {Text::kTrayShow, "顯示(&S)"},
    {Text::kTrayExit, "結束(&E)"},
    {Text::kWarningBefore, "離系統關機還有"},
    {Text::kWarningAfter, "秒,請注意儲存尚未儲存的檔案..."},
    {Text::kCancel, "取消"},
    {Text::kPostpone, "延後%1分鐘"},
    {Text::kNoticeSummary, "將在 %1 %2"},
    {Text::kNoticeBody, "請注意儲存尚未儲存的檔案..."},
    {Text::kNoticeShow, "顯示"},
    {Text::kBlockersOverridden, "(將被強制關閉)"},
    {Text::kStartAtLogonDisabledBySystem,
     "Windows 已在「啟動應用程式」中關閉了本程式的開機自動執行，請在開啟的設定頁中重新啟用它。"},
    {Text::kRequestRefusedSummary, "%1未能執行"},
    {Text::kRequestRefusedBody, "系統拒絕了要求：%1"},
    {Text::kMissedSummary, "錯過了預定於%2執行的%1"},
    {Text::kMissedBody, "電腦一直處於睡眠狀態，直到%3才喚醒。"},
};
// kEntries sits in an unnamed namespace, so each language file has its own array under that name
// and needs its own check; a pass in one file says nothing about the others.
static_assert(IsCompleteCatalogue(kEntries));

}  // namespace

// Holds pointers to the literals, not copies; literals live as long as the program, so a pointer
// taken from here stays valid. The index is the numeric value of Text: slot 0 is the window
// caption, slot 1 is 設定關機時間.
const std::array<const char*, kTextCount> kTraditionalChineseTexts = CatalogueTexts(kEntries);

}  // namespace kestrune
