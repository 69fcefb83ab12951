// The window mirror names the windows of controls that have an accessible
// name of their own, once asked (at the window's first showing), and takes
// the names back as it goes.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/controls/controls.h"
#include "windows/views/accessible_names.h"
#include "windows/views/control_mirror.h"
#include "windows/views/ui_fonts.h"

namespace kestrune {
namespace {

class RecordingNames : public AccessibleNames {
 public:
  bool Name(HWND window, const std::wstring& name) override {
    named.emplace_back(window, name);
    return takes;
  }
  void Forget(HWND window) override { forgotten.push_back(window); }

  bool takes = true;
  std::vector<std::pair<HWND, std::wstring>> named;
  std::vector<HWND> forgotten;
};

class AccessibleNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent = CreateWindowExW(0, WC_STATICW, L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    monday.SetCaption("一");
    monday.SetAccessibleName("星期一");
    browse.SetCaption("…");
    browse.SetAccessibleName("选择要运行的程序");
    warn.SetCaption("30秒提醒");  // read out by its caption: no name of its own
  }
  void TearDown() override { DestroyWindow(parent); }

  // The windows made as the main window makes them.
  void AddAll(ControlMirror& mirror) {
    monday_window = mirror.Add(monday, WC_BUTTONW, BS_CHECKBOX | BS_PUSHLIKE);
    browse_window = mirror.Add(browse, WC_BUTTONW, BS_PUSHBUTTON);
    mirror.Add(warn, WC_BUTTONW, BS_CHECKBOX);
  }

  HWND parent = nullptr;
  UiFonts fonts{96};
  RecordingNames names;
  Form form{"Form", 300, 200, ""};
  ToggleButton monday{"CBDayMon", &form, {10, 10, 29, 23}};
  Button browse{"BTNCommand", &form, {50, 10, 26, 23}};
  CheckBox warn{"CBWarn", &form, {10, 40, 139, 17}};
  HWND monday_window = nullptr;
  HWND browse_window = nullptr;
};

TEST_F(AccessibleNamesTest, NamedOnceWhenAskedAndForgottenWithTheMirror) {
  {
    ControlMirror mirror(parent, fonts, names);
    AddAll(mirror);
    EXPECT_TRUE(names.named.empty()) << "named before the window shows";
    mirror.ApplyAccessibleNames();
    mirror.ApplyAccessibleNames();  // a second showing names nothing again
    const std::vector<std::pair<HWND, std::wstring>> expected = {
        {monday_window, L"星期一"}, {browse_window, L"选择要运行的程序"}};
    EXPECT_EQ(names.named, expected);
    EXPECT_TRUE(names.forgotten.empty());
  }
  EXPECT_EQ(names.forgotten, (std::vector<HWND>{monday_window, browse_window}));
}

TEST_F(AccessibleNamesTest, ARefusedNameIsNotTakenBackAndTheWindowsWorkOn) {
  names.takes = false;
  {
    ControlMirror mirror(parent, fonts, names);
    AddAll(mirror);
    mirror.ApplyAccessibleNames();
    EXPECT_EQ(names.named.size(), 2u);
    // The windows work as ever.
    monday.SetChecked(true);
    EXPECT_EQ(SendMessageW(monday_window, BM_GETCHECK, 0, 0), BST_CHECKED);
  }
  EXPECT_TRUE(names.forgotten.empty());
}

}  // namespace
}  // namespace kestrune
