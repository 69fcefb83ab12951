// The warning window's blocking line and the heads-up balloon in the Windows
// program's own windows, on the fakes of the harness.

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "core/controls/form_focus.h"
#include "os/windows/utf16.h"
#include "tests/core/schedule/scenario_steps.h"
#include "tests/windows/alerts/probe_process.h"
#include "windows/services/shutdown_blockers.h"
#include "windows/services/tray_balloon.h"
#include "windows/services/win32_application_host.h"
#include "windows/views/control_ids.h"
#include "windows/views/tray_window.h"
#include "windows/views/warn_window.h"
#include "windows/views/window_on_demand_warning.h"

namespace kestrune {
namespace {

using namespace scenario;

std::wstring Text(HWND window) {
  wchar_t buffer[512] = {};
  GetWindowTextW(window, buffer, 512);
  return buffer;
}

// The system's reader where user32 has ShutdownBlockReasonQuery (Windows
// Vista on). Wine 8 lacks it: there a stand-in gives the probe window's
// reason, and the enumeration, the owner's name and the window's line are
// what is tried.
BlockReasonReader ReaderFor(HWND probe_window) {
  if (GetProcAddress(GetModuleHandleW(L"user32.dll"), "ShutdownBlockReasonQuery")) {
    return SystemBlockReasonReader();
  }
  return [probe_window](HWND window, std::wstring& reason) {
    if (window != probe_window) return false;
    reason = kProbeReason;
    return true;
  };
}

// With KESTRUNE_SCREENSHOT_DIR set (scripts/windows/test.sh sets it), the
// window as the screen shows it goes to <dir>\<name>.bmp, for a look by eye.
void SaveScreenshot(HWND window, const wchar_t* name) {
  const wchar_t* dir = _wgetenv(L"KESTRUNE_SCREENSHOT_DIR");
  if (!dir || !*dir) return;
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  RECT rect;
  GetWindowRect(window, &rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  GdiFlush();
  const DWORD row = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
  const DWORD size = row * static_cast<DWORD>(height);
  BITMAPFILEHEADER file = {
      0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + size), 0, 0,
      sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
  const std::wstring path = std::wstring(dir) + L"\\" + name + L".bmp";
  if (FILE* out = _wfopen(path.c_str(), L"wb")) {
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out);
    std::fwrite(bits, size, 1, out);
    std::fclose(out);
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

TEST(WarningAlertsWindowsTest, TheBlockingLineNamesTheProbeWindowForShutdownKindsOnly) {
  ProbeProcess probe;
  ASSERT_TRUE(probe.Window()) << "the probe's window did not appear";
  ShutdownBlockers blockers(ReaderFor(probe.Window()));
  Harness h;
  h.Start();
  h.warn->WatchBlockers(blockers);
  Win32ApplicationHost application{nullptr};
  FormFocus tracker;
  WarnWindow warn(*h.warn, *h.form, application.hwnd(), tracker);
  const HWND line = GetDlgItem(warn.hwnd(), ControlIdOf("LabBlock"));
  ASSERT_TRUE(line);

  const struct {
    ActionKind action;
    std::wstring shown;
  } rows[] = {
      {ActionKind::kShutDown, L"kestrune_blocker_probe: 正在保存 report.docx"},
      {ActionKind::kLogOff, L"kestrune_blocker_probe: 正在保存 report.docx"},
      {ActionKind::kForcedShutDown, L"kestrune_blocker_probe: 正在保存 report.docx (将被强制关闭)"},
      {ActionKind::kSuspend, L""},
  };
  for (const auto& row : rows) {
    h.form->Dispatch([&] { h.warn->OpenCount(20, row.action); });
    EXPECT_EQ(Text(line), row.shown) << static_cast<int>(row.action);
    if (row.action == ActionKind::kForcedShutDown)
      SaveScreenshot(warn.hwnd(), L"kestrune-warning-blocked");
    h.form->Dispatch([&] { h.warn->CloseCount(); });
  }
}

// The program makes the warning window when the first count opens: the
// assembly hands the schedule's counts to the window's maker, the window
// made then shows that count, and later counts use the same window.
TEST(WarningAlertsWindowsTest, AWarningWindowMadeAtTheFirstCountShowsIt) {
  Harness h;
  h.PutIni("[CB]\nRBFS=0\nWarn=1\n[Set]\nFZ=1\nSD=1\n");
  Win32ApplicationHost application{nullptr};
  FormFocus tracker;
  std::unique_ptr<WarnWindow> window;
  int made = 0;
  WindowOnDemandWarning warning([&h]() -> WarningDisplay& { return h.program->Warning(); },
                                [&] {
                                  ++made;
                                  window = std::make_unique<WarnWindow>(
                                      *h.warn, *h.form, application.hwnd(), tracker);
                                });
  h.program = std::make_unique<ProgramAssembly>(h.Services(), h.offset);
  h.form = &h.program->Form();
  h.program->StartUp();
  h.warn = &h.program->AttachWarningForm(nullptr, &warning);
  h.program->ShowAtStart(/*in_tray=*/false);

  Click(h, h.form->start_button);
  Click(h, h.form->stop_button);
  EXPECT_EQ(made, 0) << "a stop with no count open needs no window";
  for (const int round : {1, 2}) {
    const std::int64_t armed = h.clock.ms();
    Click(h, h.form->start_button);
    RunUntil(h, armed + 30'000);  // into the last 30 seconds
    ASSERT_TRUE(window) << round;
    EXPECT_TRUE(IsWindowVisible(window->hwnd())) << round;
    const std::string count = h.warn->seconds_label.Caption();
    EXPECT_NE(count.find("秒"), std::string::npos) << round;
    EXPECT_EQ(WideToUtf8(Text(GetDlgItem(window->hwnd(), ControlIdOf("LabSec")))), count) << round;
    h.form->Dispatch([&] { h.warn->cancel_button.UserClick(); });
    EXPECT_FALSE(IsWindowVisible(window->hwnd())) << round;
  }
  EXPECT_EQ(made, 1);
}

// Armed at 10:00:00.250 for 10:30:00: the balloon five minutes ahead.
TEST(WarningAlertsWindowsTest, TheHeadsUpBalloonCarriesTheNoticeAndGoesWithAStop) {
  std::vector<NOTIFYICONDATAW> calls;
  TrayBalloonNotifier balloon(reinterpret_cast<HWND>(0x1234), 1,
                              [&](DWORD message, NOTIFYICONDATAW* data) {
                                EXPECT_EQ(message, static_cast<DWORD>(NIM_MODIFY));
                                calls.push_back(*data);
                                return TRUE;
                              });
  Harness h;
  // Ticks aimed at whole seconds arrive a quarter second late, as on a busy
  // machine: the moments below are those ticks.
  h.timers.aimed_lateness_ms = 250;
  h.PutIni("[CB]\nRBFS=1\n[Set]\nRQ=2026/12/15\nSJ=10:30:00\nSD=1\n");
  StartShown(h);
  h.form->AttachNotifier(balloon);
  Click(h, h.form->start_button);

  RunUntil(h, At(15, 10, 25, 0, 249));
  EXPECT_TRUE(calls.empty());
  RunUntil(h, At(15, 10, 25, 0, 250));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].uFlags, static_cast<UINT>(NIF_INFO));
  EXPECT_EQ(std::wstring(calls[0].szInfoTitle), L"将在 10:30 关机");
  EXPECT_EQ(std::wstring(calls[0].szInfo), L"请注意保存尚未保存的文件...");

  h.form->OnTrayShow();
  Click(h, h.form->stop_button);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].szInfo[0], L'\0') << "an empty balloon takes the shown one away";
}

TEST(WarningAlertsWindowsTest, AClickOnTheBalloonBringsTheWindowBack) {
  Harness h;
  StartShown(h);
  TrayWindow tray(*h.form, nullptr);
  h.form->tray.MinimizeToTray();
  ASSERT_TRUE(h.app.minimized);

  SendMessageW(tray.hwnd(), TrayWindow::kCallbackMessage, tray.IconId(), NIN_BALLOONUSERCLICK);

  EXPECT_TRUE(h.form->window.Visible());
  EXPECT_FALSE(h.app.minimized);
}

}  // namespace
}  // namespace kestrune
