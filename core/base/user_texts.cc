#include "core/base/user_texts.h"

namespace kestrune {
namespace {

struct TextEntry {
  Text id;
  const char* text;
};

constexpr TextEntry kTexts[] = {
    {Text::kIdle, "无定时任务"},
    {Text::kRunning, "定时任务执行中..."},
    {Text::kConfirmExit, "您确认要退出定时关机软件"},
    {Text::kTooShort, "您的设置可能导致系统在启动后马上关闭,请把递减时间设为大于5分钟!"},
    {Text::kExpired, "设置的时间已经过期!"},
    {Text::kCountdownUntil, "距离"},
    {Text::kCountdownRemain, "还有"},
    {Text::kHours, "小时"},
    {Text::kMinutes, "分"},
    {Text::kSeconds, "秒"},
    {Text::kTrayTitle, "NivoKestrune (定时关机)"},
    {Text::kWarningBefore, "离系统关机还有"},
    {Text::kWarningAfter, "秒,请注意保存尚未保存的文件..."},
};

}  // namespace

const char* UserText(Text id) {
  for (const TextEntry& entry : kTexts) {
    if (entry.id == id) return entry.text;
  }
  return "";
}

}  // namespace kestrune
