#include <string>

#include "core/schedule/form_kestrune.h"
#include "core/schedule/form_warn.h"

namespace kestrune {
namespace {

constexpr std::int64_t kLateStopSeconds = 3;
constexpr std::int64_t kWarningLeadSeconds = 30;
constexpr std::int64_t kFiringWindowSeconds = 5;

constexpr const char* kWarnTextBefore = "离系统关机还有";
constexpr const char* kWarnTextAfter = "秒,请注意保存尚未保存的文件...";

// The low 32 bits, as the countdown line computes in 32-bit arithmetic.
std::int32_t Low32(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

}  // namespace

void TFormKestrune::Timer1Timer() {
  const DateTime now = clock_.Now();

  if (Target < now && WholeSecondsBetween(now, Target) > kLateStopSeconds) BTNStopClick();

  // Unsigned arithmetic wraps the way 32-bit registers do, without overflow.
  const auto hours = static_cast<std::uint32_t>(Low32(WholeHoursBetween(now, Target)));
  const auto minutes =
      static_cast<std::uint32_t>(Low32(WholeMinutesBetween(now, Target))) - 60u * hours;
  const auto seconds = static_cast<std::uint32_t>(Low32(WholeSecondsBetween(now, Target))) -
                       3600u * hours - 60u * minutes;
  LabInfo.SetCaption(WordUntil + ActionName + WordRemain +
                     std::to_string(static_cast<std::int32_t>(hours)) + WordHours +
                     std::to_string(static_cast<std::int32_t>(minutes)) + WordMinutes +
                     std::to_string(static_cast<std::int32_t>(seconds)) + WordSeconds);

  TrayIcon1.SetHint(TrayTitle + "\r" + LabInfo.Caption());

  const std::int64_t seconds_left = WholeSecondsBetween(now, Target);
  if (settings.warn && seconds_left <= kWarningLeadSeconds) {
    Timer1->SetEnabled(false);
    Window.Hide();
    FormWarn->TextBefore = kWarnTextBefore;
    FormWarn->TextAfter = kWarnTextAfter;
    WarnCancelled = false;
    FormWarn->BeginCount(Low32(seconds_left));
    FormWarn->Timer1Timer();
    FormWarn->Timer1->SetEnabled(true);
    FormWarn->Window.Show();
  }

  if (!(clock_.Now() < Target) && WholeSecondsBetween(Target, now) < kFiringWindowSeconds) {
    BTNAtOnceClick();
  }
}

}  // namespace kestrune
