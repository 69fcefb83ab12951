#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "core/base/date_time.h"
#include "tests/support/harness.h"

namespace kestrune::scenario {

// The texts the program shows, as tests compare them.
inline constexpr const char* kIdle = "无定时任务";
inline constexpr const char* kRunning = "定时任务执行中...";
inline constexpr const char* kTooShort =
    "message: 您的设置可能导致系统在启动后马上关闭,请把递减时间设为大于5分钟!";
inline constexpr const char* kExpired = "message: 设置的时间已经过期!";
inline constexpr const char* kNoDayChosen = "message: 没有选择星期几,请至少选择一天!";
inline constexpr const char* kTrayTitle = "NivoKestrune (定时关机)";

inline std::string WarnLine(int seconds) {
  return "离系统关机还有" + std::to_string(seconds) + "秒,请注意保存尚未保存的文件...";
}

// A moment of the harness's test days (December 2026) as whole milliseconds,
// the unit FakeClock counts in.
inline std::int64_t At(int day, int hour, int minute, int second, int millisecond = 0) {
  return std::llround(EncodeDateTime(2026, 12, day, hour, minute, second, millisecond) *
                      kMillisecondsPerDay);
}

inline std::int64_t Ms(DateTime value) {
  return std::llround(value * kMillisecondsPerDay);
}

// Starts the program and shows its main window, as the message loop does first.
inline void StartShown(Harness& h) {
  h.Start();
  h.program->ShowAtStart(/*in_tray=*/false);
}

// What the user does, delivered the way the framework delivers it.
inline void Click(Harness& h, Button& button) {
  h.form->Dispatch([&button] { button.UserClick(); });
}
inline void Toggle(Harness& h, CheckBox& box) {
  h.form->Dispatch([&box] { box.UserToggle(); });
}
inline void Activate(Harness& h) {
  h.form->Dispatch([&h] { h.form->OnActivate(); });
}

// Lets time run until the wall clock reads `moment` (ms), firing what falls due.
inline void RunUntil(Harness& h, std::int64_t moment) {
  h.timers.Advance(moment - h.clock.ms());
}

// The machine sleeps until `moment`, then the ticks it missed arrive as one.
inline void WakeAt(Harness& h, std::int64_t moment) {
  h.timers.Sleep(moment - h.clock.ms());
  h.timers.Advance(0);
}

inline bool Armed(const MainForm& f) {
  return f.GetSchedule().TickTimer().Enabled() && f.stop_button.Visible() &&
         !f.start_button.Visible();
}

// countdown_label is left out: the design state shows it (under action_group); only a stop hides
// it.
inline bool IdleLook(const MainForm& f) {
  return f.state_pane.Caption() == kIdle && f.target_pane.Caption().empty() &&
         f.action_group.Visible() && f.timing_group.Enabled() && f.start_button.Visible() &&
         !f.stop_button.Visible() && !f.GetSchedule().TickTimer().Enabled();
}

inline bool ArmedLook(const MainForm& f) {
  return f.state_pane.Caption() == kRunning && !f.action_group.Visible() &&
         !f.timing_group.Enabled() && !f.start_button.Visible() && f.stop_button.Visible() &&
         f.countdown_label.Visible();
}

}  // namespace kestrune::scenario
