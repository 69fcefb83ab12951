// What assistive technology reads from the main window through Active
// Accessibility (screen readers, and UI Automation's bridge to it). Wine's
// standard accessible objects give a control's name as Windows does (its own
// text, or for a field the text of the label just before it) but report
// roles only for some classes, so the roles checked are those.

#include <windows.h>
// After windows.h, which they need.
#include <gtest/gtest.h>
#include <oleacc.h>

#include <string>

#include "core/controls/form_focus.h"
#include "tests/support/harness.h"
#include "windows/services/win32_application_host.h"
#include "windows/views/accessible_names.h"
#include "windows/views/control_ids.h"
#include "windows/views/main_window.h"

namespace kestrune {
namespace {

// Spelled out: the MinGW import library's IID_IAccessible is not the one
// oleacc answers to.
constexpr GUID kIAccessible = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

struct AccessibleFacts {
  long role = 0;
  std::wstring name;
};

AccessibleFacts Read(HWND control) {
  AccessibleFacts facts;
  IAccessible* accessible = nullptr;
  if (FAILED(AccessibleObjectFromWindow(control, OBJID_CLIENT, kIAccessible,
                                        reinterpret_cast<void**>(&accessible)))) {
    facts.name = L"(no accessible object)";
    return facts;
  }
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  VARIANT role;
  VariantInit(&role);
  if (SUCCEEDED(accessible->get_accRole(self, &role)) && role.vt == VT_I4) facts.role = role.lVal;
  BSTR name = nullptr;
  if (SUCCEEDED(accessible->get_accName(self, &name)) && name) {
    facts.name = name;
    SysFreeString(name);
  }
  accessible->Release();
  return facts;
}

// Whether this system's annotation service takes a name: Wine's stub
// refuses every one (and says so as a fixme), Windows takes them.
bool AnnotationsTaken() {
  const HWND scratch = CreateWindowExW(0, L"BUTTON", L"…", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
  bool taken = false;
  {
    AnnotatedAccessibleNames names;
    taken = names.Name(scratch, L"名字");
    names.Forget(scratch);
  }
  DestroyWindow(scratch);
  return taken;
}

class AccessibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    harness.Start();
    main = std::make_unique<MainWindow>(*harness.form, application, tracker, nullptr);
    harness.form->window.Show();
  }
  void TearDown() override {
    main.reset();
    CoUninitialize();
  }

  Harness harness;
  Win32ApplicationHost application{nullptr};
  FormFocus tracker;
  std::unique_ptr<MainWindow> main;
};

TEST_F(AccessibilityTest, EveryControlIsNamedAsItsLabelOrCaptionReads) {
  // The minutes editor and its label show in countdown mode.
  SendMessageW(GetDlgItem(main->hwnd(), ControlIdOf("RBDe")), BM_CLICK, 0, 0);
  const struct {
    const char* control;
    const wchar_t* name;
  } expected[] = {
      {"CBAutoRun", L"开机自动运行"},
      {"RBDateTime", L"指定时间"},
      {"RBDe", L"递减方式"},
      {"CBRepeat", L"重复运行"},
      {"RZFenZhong", L"分钟后执行执行设置的关机选项"},
      {"RBShutdown", L"正常关机"},
      {"RBStandby", L"待机"},
      {"RBLock", L"锁定"},
      {"RBCommand", L"运行命令"},
      {"EDCommand", L"程序:"},
      {"EDCommandArgs", L"参数:"},
      {"CBWarn", L"30秒提醒"},
      {"BTNCloseScreen", L"关闭屏幕"},
      {"BTNStart", L"开始"},
      {"BTNAtOnce", L"立即关机"},
      {"BTNUpdate", L"更新"},
  };
  for (const auto& e : expected) {
    HWND control = GetDlgItem(main->hwnd(), ControlIdOf(e.control));
    ASSERT_NE(control, nullptr) << e.control;
    EXPECT_EQ(Read(control).name, e.name) << e.control;
  }
  EXPECT_EQ(Read(GetDlgItem(main->hwnd(), ControlIdOf("RZFenZhong"))).role, ROLE_SYSTEM_TEXT);
}

// A window whose text says too little is read out by the control's own
// accessible name: the day toggles by the day's full name, the browse button
// by what it does, the condition editors (with no label just before them)
// by what they hold.
TEST_F(AccessibilityTest, ShortCaptionsAndUnlabelledEditorsAreReadByTheirNames) {
  if (!AnnotationsTaken()) GTEST_SKIP() << "this system's annotation service takes no names";
  // They are given just after the window first shows.
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  const struct {
    const char* control;
    const wchar_t* name;
  } expected[] = {
      {"CBDayMon", L"星期一"},
      {"CBDaySun", L"星期日"},
      {"BTNCommand", L"选择要运行的程序"},
      {"EDProgram", L"要等待结束的程序名或进程号"},
      {"EDAwayMinutes", L"无键盘鼠标操作的分钟数"},
      {"EDQuietMinutes", L"系统空闲的分钟数"},
      {"EDQuietCpu", L"CPU上限(百分比),0为不限"},
      {"EDQuietNet", L"网络上限(KB/s),0为不限"},
  };
  for (const auto& e : expected) {
    HWND control = GetDlgItem(main->hwnd(), ControlIdOf(e.control));
    ASSERT_NE(control, nullptr) << e.control;
    EXPECT_EQ(Read(control).name, e.name) << e.control;
  }
}

// The service as the program uses it: a name it takes is read out until it
// is taken back; one it refuses leaves the window read out as before, and the
// window works on.
TEST(AnnotatedAccessibleNamesTest, ANameIsReadUntilForgottenAndARefusalChangesNothing) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const HWND button = CreateWindowExW(0, L"BUTTON", L"…", WS_POPUP | BS_PUSHBUTTON, 0, 0, 26, 23,
                                      nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  AnnotatedAccessibleNames names;
  const bool taken = names.Name(button, L"选择要运行的程序");
  EXPECT_EQ(Read(button).name, taken ? L"选择要运行的程序" : L"…");
  names.Forget(button);
  EXPECT_EQ(Read(button).name, L"…");
  EXPECT_TRUE(SetWindowTextW(button, L"x"));
  EXPECT_EQ(Read(button).name, L"x");
  DestroyWindow(button);
  CoUninitialize();
  if (!taken) GTEST_SKIP() << "this system's annotation service takes no names";
}

}  // namespace
}  // namespace kestrune
