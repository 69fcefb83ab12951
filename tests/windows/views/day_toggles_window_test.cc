// The day toggles of a repeated moment as windows: push-like check boxes with
// IDs of their own, in the date picker's place, checked as the plan's days
// are, whether the user clicks them or another process sets the days through
// the command pipe.

#include <windows.h>
// After windows.h, which it needs.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>

#include "core/base/weekday_set.h"
#include "core/controls/form_focus.h"
#include "core/program/main_form.h"
#include "core/program/program_commands.h"
#include "tests/support/harness.h"
#include "windows/services/command_pipe_client.h"
#include "windows/services/command_pipe_name.h"
#include "windows/services/command_pipe_security.h"
#include "windows/services/command_pipe_server.h"
#include "windows/services/win32_application_host.h"
#include "windows/views/control_ids.h"
#include "windows/views/main_window.h"

namespace kestrune {
namespace {

constexpr const char* kDayNames[] = {"CBDayMon", "CBDayTue", "CBDayWed", "CBDayThu",
                                     "CBDayFri", "CBDaySat", "CBDaySun"};

class DayTogglesWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.PutIni("[CB]\r\nRBFS=1\r\n");
    harness.Start();
    main = std::make_unique<MainWindow>(*harness.form, application, tracker, nullptr);
    harness.form->window.Show();
  }

  HWND Item(const char* name) const { return GetDlgItem(main->hwnd(), ControlIdOf(name)); }
  // Monday first, '1' for a checked toggle.
  std::string Checked() const {
    std::string days;
    for (const char* name : kDayNames)
      days += SendMessageW(Item(name), BM_GETCHECK, 0, 0) == BST_CHECKED ? '1' : '0';
    return days;
  }
  bool Shown(const char* name) const { return IsWindowVisible(Item(name)) != FALSE; }

  Harness harness;
  Win32ApplicationHost application{nullptr};
  FormFocus tracker;
  std::unique_ptr<MainWindow> main;
};

TEST_F(DayTogglesWindowTest, ClickedTogglesStoreTheDaysAndStandWhereTheDatePickerWas) {
  for (const char* name : kDayNames) {
    const HWND toggle = Item(name);
    ASSERT_NE(toggle, nullptr) << name;
    const LONG style = GetWindowLongW(toggle, GWL_STYLE);
    EXPECT_EQ(style & BS_TYPEMASK, BS_CHECKBOX) << name << ": checked by the program, not itself";
    EXPECT_NE(style & BS_PUSHLIKE, 0) << name;
    EXPECT_NE(style & WS_TABSTOP, 0) << name;
    EXPECT_FALSE(Shown(name)) << name << ": no repeat yet";
  }
  SendMessageW(Item("CBRepeat"), BM_CLICK, 0, 0);
  EXPECT_FALSE(Shown("DateTimePicker1"));
  EXPECT_EQ(Checked(), "1111111");

  // Left to right in the week's order, clear of the time label and its picker.
  RECT time_label;
  GetWindowRect(Item("Label3"), &time_label);
  LONG right = 0;
  for (std::chrono::weekday day : harness.form->DaysInWeekOrder()) {
    const char* name = kDayNames[day.iso_encoding() - 1];
    EXPECT_TRUE(Shown(name)) << name;
    RECT r;
    GetWindowRect(Item(name), &r);
    EXPECT_GE(r.left, right) << name;
    right = r.right;
  }
  EXPECT_LE(right, time_label.left);

  SendMessageW(Item("CBDayWed"), BM_CLICK, 0, 0);
  SendMessageW(Item("CBDaySun"), BM_CLICK, 0, 0);
  EXPECT_EQ(Checked(), "1101110");
  EXPECT_EQ(harness.form->settings.days, 127 - 4 - 64);
  EXPECT_NE(harness.Ini().find("Days=59"), std::string::npos) << harness.Ini();

  // Every day off: Start says so and arms nothing.
  for (const char* name : {"CBDayMon", "CBDayTue", "CBDayThu", "CBDayFri", "CBDaySat"})
    SendMessageW(Item(name), BM_CLICK, 0, 0);
  EXPECT_EQ(Checked(), "0000000");
  harness.form->start_button.UserClick();
  EXPECT_FALSE(harness.form->GetSchedule().Status().armed);
  ASSERT_FALSE(harness.dialogs.log.empty());
  EXPECT_EQ(harness.dialogs.log.back(), "message: 没有选择星期几,请至少选择一天!");
}

// Runs `call` on a thread of its own, as a second process would, while this
// thread dispatches messages as the program's GUI thread does.
template <typename Call>
auto FromAnotherProcess(Call call) {
  auto result = std::async(std::launch::async, call);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    if (std::chrono::steady_clock::now() > give_up) ADD_FAILURE() << "no answer in 30 s";
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return result.get();
}

TEST_F(DayTogglesWindowTest, DaysSentThroughThePipeShowOnTheToggles) {
  const std::wstring name = CommandPipeName(CurrentSessionId()) + L"-test-" +
                            std::to_wstring(GetCurrentProcessId()) + L"-days";
  PipeSecurity security(CurrentUserSid());
  CommandPipeServer server(name, security, harness.program->Commands(), harness.clock);
  ASSERT_TRUE(server.Start());
  CommandPipeClient client(name);

  const auto reply = FromAnotherProcess([&] {
    return client.Send(ArmCommand{MomentRequest{std::nullopt, 7, 0, 0}, std::nullopt, std::nullopt,
                                  true, ParseWeekdays("mon-fri")});
  });
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->exit_code, kExitOk) << reply->text;
  EXPECT_EQ(Checked(), "1111100");
  EXPECT_TRUE(Shown("CBDayMon"));
  EXPECT_FALSE(Shown("DateTimePicker1"));
  EXPECT_NE(harness.Ini().find("Days=31"), std::string::npos) << harness.Ini();
  // Armed on Tuesday 10:00 for the next working day's 7:00.
  EXPECT_EQ(harness.form->GetSchedule().Target(), EncodeDateTime(2026, 12, 16, 7, 0, 0));
}

}  // namespace
}  // namespace kestrune
