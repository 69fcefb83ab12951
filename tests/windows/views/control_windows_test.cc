// The main window's child windows as the core's control model gives them:
// one window with its own dialog ID for every control, made in the order
// that is both the windows' stacking and the Tab key's walk.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/controls/form_focus.h"
#include "core/program/main_form.h"
#include "tests/support/harness.h"
#include "windows/services/win32_application_host.h"
#include "windows/views/child_window_order.h"
#include "windows/views/control_ids.h"
#include "windows/views/main_window.h"

namespace kestrune {
namespace {

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

class ControlWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.Start();
    main = std::make_unique<MainWindow>(*harness.form, application, tracker, nullptr);
  }

  Harness harness;
  Win32ApplicationHost application{nullptr};
  FormFocus tracker;
  std::unique_ptr<MainWindow> main;
};

// The child windows from the top of the stack down. Tab walks the windows
// with WS_TABSTOP in this order and the arrow keys move within a WS_GROUP
// run, so a frame comes before what it frames, a label before its field, and
// the countdown line, which the action group covers, last.
TEST_F(ControlWindowsTest, TheChildWindowsComeInTheDesignsOrder) {
  struct Expected {
    const char* name;
    const wchar_t* window_class;
    bool tab_stop;
    bool group;
  };
  const Expected expected[] = {
      {"CBAutoRun", WC_BUTTONW, true, true},
      {"GBSet", WC_BUTTONW, false, true},
      {"LabAwayMinutes", WC_STATICW, false, false},
      {"LabQuietMinutes", WC_STATICW, false, false},
      {"LabQuietCpuUnit", WC_STATICW, false, false},
      {"LabQuietNetUnit", WC_STATICW, false, false},
      {"RzGroupBox2", WC_BUTTONW, false, true},
      {"Label1", WC_STATICW, false, false},
      {"RBDateTime", WC_BUTTONW, true, true},
      {"RBDe", WC_BUTTONW, false, false},
      {"RBCondition", WC_BUTTONW, false, false},
      {"CBRepeat", WC_BUTTONW, true, true},
      {"Label4", WC_STATICW, false, false},
      {"RZFenZhong", WC_EDITW, true, true},
      {"Label3", WC_STATICW, false, false},
      {"DateTimePicker2", DATETIMEPICK_CLASSW, true, true},
      {"Label2", WC_STATICW, false, false},
      {"DateTimePicker1", DATETIMEPICK_CLASSW, true, true},
      {"CBDayMon", WC_BUTTONW, true, true},
      {"CBDayTue", WC_BUTTONW, true, true},
      {"CBDayWed", WC_BUTTONW, true, true},
      {"CBDayThu", WC_BUTTONW, true, true},
      {"CBDayFri", WC_BUTTONW, true, true},
      {"CBDaySat", WC_BUTTONW, true, true},
      {"CBDaySun", WC_BUTTONW, true, true},
      {"CBWaitProgram", WC_BUTTONW, true, true},
      {"EDProgram", WC_EDITW, true, true},
      {"CBWaitAway", WC_BUTTONW, true, true},
      {"EDAwayMinutes", WC_EDITW, true, true},
      {"CBWaitPlayback", WC_BUTTONW, true, true},
      {"CBWaitQuiet", WC_BUTTONW, true, true},
      {"EDQuietMinutes", WC_EDITW, true, true},
      {"LabQuietCpu", WC_STATICW, false, false},
      {"EDQuietCpu", WC_EDITW, true, true},
      {"LabQuietNet", WC_STATICW, false, false},
      {"EDQuietNet", WC_EDITW, true, true},
      {"GBOption", WC_BUTTONW, false, true},
      {"RBShutdown", WC_BUTTONW, true, true},
      {"RBLogoff", WC_BUTTONW, false, false},
      {"RBRestart", WC_BUTTONW, false, false},
      {"RBForce", WC_BUTTONW, false, false},
      {"RBStandby", WC_BUTTONW, false, false},
      {"RBDormancy", WC_BUTTONW, false, false},
      {"RBLock", WC_BUTTONW, false, false},
      {"RBCommand", WC_BUTTONW, false, false},
      {"LabCommand", WC_STATICW, false, false},
      {"EDCommand", WC_EDITW, true, true},
      {"BTNCommand", WC_BUTTONW, true, true},
      {"LabCommandArgs", WC_STATICW, false, false},
      {"EDCommandArgs", WC_EDITW, true, true},
      {"BTNStop", WC_BUTTONW, true, true},
      {"BTNAtOnce", WC_BUTTONW, true, true},
      {"RzStatusBar1", STATUSCLASSNAMEW, false, false},
      {"BTNStart", WC_BUTTONW, true, true},
      {"CBWarn", WC_BUTTONW, true, true},
      {"BTNUpdate", WC_BUTTONW, true, true},
      {"BTNCloseScreen", WC_BUTTONW, true, true},
      {"LabInfo", WC_STATICW, false, false},
  };
  std::vector<HWND> children;
  for (HWND child = GetWindow(main->hwnd(), GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  ASSERT_EQ(children.size(), std::size(expected));
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Expected& want = expected[i];
    const HWND child = children[i];
    EXPECT_EQ(GetDlgCtrlID(child), ControlIdOf(want.name)) << i << ": " << want.name;
    EXPECT_EQ(ClassOf(child), want.window_class) << want.name;
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    EXPECT_EQ((style & WS_TABSTOP) != 0, want.tab_stop) << want.name;
    EXPECT_EQ((style & WS_GROUP) != 0, want.group) << want.name;
  }
}

void CollectControls(const Control& parent, std::vector<const Control*>& controls) {
  for (const Control* child : parent.Children()) {
    controls.push_back(child);
    CollectControls(*child, controls);
  }
}

// Automation finds a control by GetDlgItem on its ID: every control of the
// model has a window of its own with an ID no other has, but for the status
// bar's panes, which are its window's parts (the glyph panes, never shown,
// have none).
TEST_F(ControlWindowsTest, EveryControlHasAWindowWithAnIdOfItsOwn) {
  const MainForm& form = *harness.form;
  std::vector<const Control*> controls;
  CollectControls(form.window, controls);
  std::set<int> ids;
  for (const Control* control : controls) {
    if (control->Parent() == &form.status_bar) continue;
    const int id = ControlIdOf(control->Name());
    EXPECT_NE(id, 0) << control->Name();
    EXPECT_TRUE(ids.insert(id).second) << control->Name();
    EXPECT_NE(GetDlgItem(main->hwnd(), id), nullptr) << control->Name();
  }
  const HWND status_bar = GetDlgItem(main->hwnd(), ControlIdOf("RzStatusBar1"));
  EXPECT_EQ(SendMessageW(status_bar, SB_GETPARTS, 0, 0), 3);
}

std::wstring TextOf(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

// The program and its arguments are typed into their own edits, for the
// run-a-command action only; another action leaves them as they were.
TEST_F(ControlWindowsTest, TheCommandRowStoresWhatIsTypedForTheRunCommandAction) {
  harness.form->window.Show();
  const HWND program = GetDlgItem(main->hwnd(), ControlIdOf("EDCommand"));
  const HWND arguments = GetDlgItem(main->hwnd(), ControlIdOf("EDCommandArgs"));
  EXPECT_FALSE(IsWindowEnabled(program));
  SetWindowTextW(program, L"C:\\Tools\\x.exe");
  EXPECT_EQ(TextOf(program), L"") << "a refused change goes back";

  SendMessageW(GetDlgItem(main->hwnd(), ControlIdOf("RBCommand")), BM_CLICK, 0, 0);
  EXPECT_TRUE(IsWindowEnabled(program));
  EXPECT_TRUE(IsWindowEnabled(arguments));
  SetWindowTextW(program, L"C:\\Tools\\备份.exe");
  SetWindowTextW(arguments, L"/all /quiet");
  EXPECT_EQ(harness.form->settings.command, "C:\\Tools\\备份.exe");
  EXPECT_EQ(harness.form->settings.command_args, "/all /quiet");
  EXPECT_NE(harness.Ini().find("CommandArgs=/all /quiet"), std::string::npos) << harness.Ini();

  SendMessageW(GetDlgItem(main->hwnd(), ControlIdOf("RBLock")), BM_CLICK, 0, 0);
  EXPECT_FALSE(IsWindowEnabled(arguments));
  EXPECT_EQ(TextOf(arguments), L"/all /quiet");
}

// A control the program has no window or no ID for stops the start rather
// than leaving a window that automation cannot find.
TEST(ChildWindowOrderTest, AControlWithoutAPlaceOrAnIdIsRefused) {
  EXPECT_THROW(ControlIdOf(std::string("RBShutdwn")), std::out_of_range);

  Form window("Form", 100, 100, "");
  GroupBox frame("Frame", &window, {});
  Label own_label("Own", &frame, {});
  CheckBox box("Box", &frame, {});
  Label box_label("BoxLabel", &window, {});
  box_label.SetFocusControl(&box);
  CheckBox other("Other", &window, {});
  EXPECT_EQ(ChildWindowOrder(window, {&frame, &box, &other}),
            (std::vector<Control*>{&frame, &own_label, &box_label, &box, &other}));
  EXPECT_THROW(ChildWindowOrder(window, {&frame, &box}), std::logic_error);
}

}  // namespace
}  // namespace kestrune
