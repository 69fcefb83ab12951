// The third timing choice in the Win32 window: its two rows of boxes and
// editors take the pickers' place, each editor takes input only while its
// box is ticked, Tab walks them as the core lays them out, and the playback
// box, which Windows cannot answer, is disabled with the reason as its tip.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/controls/form_focus.h"
#include "core/program/main_form.h"
#include "tests/support/harness.h"
#include "tests/windows/views/tooltip_probe.h"
#include "windows/services/win32_application_host.h"
#include "windows/services/win32_condition_sources.h"
#include "windows/views/control_ids.h"
#include "windows/views/main_window.h"

namespace kestrune {
namespace {

class ConditionRowsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program's own sources: what this system can tell decides the boxes.
    harness.use.conditions.emplace(sources.Sources());
    harness.Start();
    main = std::make_unique<MainWindow>(*harness.form, application, tracker, nullptr);
    harness.form->window.Show();
  }

  HWND Item(const std::string& name) { return GetDlgItem(main->hwnd(), ControlIdOf(name)); }
  void Click(const std::string& name) { SendMessageW(Item(name), BM_CLICK, 0, 0); }
  bool Visible(const std::string& name) { return IsWindowVisible(Item(name)) != FALSE; }
  bool Enabled(const std::string& name) { return IsWindowEnabled(Item(name)) != FALSE; }
  bool IniHas(const std::string& line) {
    return harness.Ini().find("\r\n" + line + "\r\n") != std::string::npos;
  }

  Win32ConditionSources sources;
  Harness harness;
  Win32ApplicationHost application{nullptr};
  FormFocus tracker;
  std::unique_ptr<MainWindow> main;
};

const char* const kConditionRows[] = {
    "CBWaitProgram",  "EDProgram",       "CBWaitAway",     "EDAwayMinutes",   "LabAwayMinutes",
    "CBWaitPlayback", "CBWaitQuiet",     "EDQuietMinutes", "LabQuietMinutes", "LabQuietCpu",
    "EDQuietCpu",     "LabQuietCpuUnit", "LabQuietNet",    "EDQuietNet",      "LabQuietNetUnit"};
const char* const kPickers[] = {"Label2", "DateTimePicker1", "Label3", "DateTimePicker2"};

TEST_F(ConditionRowsWindowTest, TheConditionChoiceShowsItsRowsInThePickersPlace) {
  for (const char* name : kConditionRows) EXPECT_FALSE(Visible(name)) << name;

  Click("RBCondition");
  EXPECT_EQ(SendMessageW(Item("RBCondition"), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(Item("RBDateTime"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  for (const char* name : kConditionRows) EXPECT_TRUE(Visible(name)) << name;
  for (const char* name : kPickers) EXPECT_FALSE(Visible(name)) << name;
  EXPECT_FALSE(Visible("RZFenZhong"));
  EXPECT_TRUE(IniHas("Condition=1")) << harness.Ini();

  Click("RBDateTime");
  for (const char* name : kConditionRows) EXPECT_FALSE(Visible(name)) << name;
  for (const char* name : kPickers) EXPECT_TRUE(Visible(name)) << name;
  EXPECT_TRUE(IniHas("Condition=0")) << harness.Ini();
}

// Each box opens its own editors and no other's; what it stores is its bit
// of WaitFor and the values typed into its editors.
TEST_F(ConditionRowsWindowTest, EachBoxEnablesItsOwnEditorsOnly) {
  Click("RBCondition");
  const struct {
    const char* box;
    std::vector<const char*> editors;
    const char* wait_for;  // after ticking this box and the ones above
  } boxes[] = {
      {"CBWaitProgram", {"EDProgram"}, "WaitFor=1"},
      {"CBWaitAway", {"EDAwayMinutes"}, "WaitFor=3"},
      {"CBWaitQuiet", {"EDQuietMinutes", "EDQuietCpu", "EDQuietNet"}, "WaitFor=7"},
  };
  const char* const editors[] = {"EDProgram", "EDAwayMinutes", "EDQuietMinutes", "EDQuietCpu",
                                 "EDQuietNet"};
  for (const char* editor : editors) EXPECT_FALSE(Enabled(editor)) << editor << " before any box";
  std::vector<std::string> open;
  for (const auto& b : boxes) {
    Click(b.box);
    EXPECT_EQ(SendMessageW(Item(b.box), BM_GETCHECK, 0, 0), BST_CHECKED) << b.box;
    open.insert(open.end(), b.editors.begin(), b.editors.end());
    for (const char* editor : editors) {
      const bool should = std::find(open.begin(), open.end(), editor) != open.end();
      EXPECT_EQ(Enabled(editor), should) << editor << " after ticking " << b.box;
    }
    EXPECT_TRUE(IniHas(b.wait_for)) << b.box << "\n" << harness.Ini();
  }

  SetWindowTextW(Item("EDProgram"), L"记事本.exe");
  SetWindowTextW(Item("EDQuietNet"), L"50");
  EXPECT_TRUE(IniHas("Program=记事本.exe")) << harness.Ini();
  EXPECT_TRUE(IniHas("QuietNet=50")) << harness.Ini();

  // Cleared again: its editor is locked and keeps what it holds.
  Click("CBWaitProgram");
  EXPECT_FALSE(Enabled("EDProgram"));
  EXPECT_TRUE(Enabled("EDQuietNet"));
  wchar_t text[64] = {};
  GetWindowTextW(Item("EDProgram"), text, 64);
  EXPECT_EQ(std::wstring(text), L"记事本.exe");
  EXPECT_TRUE(IniHas("WaitFor=6")) << harness.Ini();
}

// The keyboard's walk: into the timing choices at the checked one (the
// group's one stop), then the rows left to right, top row first, skipping
// what is locked or hidden.
TEST_F(ConditionRowsWindowTest, TabWalksTheRowsInTheCoresOrder) {
  Click("RBCondition");
  Click("CBWaitProgram");
  const std::vector<std::string> expected = {
      "CBAutoRun",  "RBCondition", "CBRepeat",      "CBWaitProgram", "EDProgram",
      "CBWaitAway", "CBWaitQuiet", "RBShutdown",    "BTNAtOnce",     "BTNStart",
      "CBWarn",     "BTNUpdate",   "BTNCloseScreen"};
  std::vector<std::string> walked;
  const HWND first = Item("CBAutoRun");
  HWND at = first;
  do {
    const int id = GetDlgCtrlID(at);
    std::string name = "?" + std::to_string(id);
    for (const ControlIdEntry& entry : kControlIds) {
      if (entry.id == id) name = std::string(entry.name);
    }
    walked.push_back(name);
    at = GetNextDlgTabItem(main->hwnd(), at, FALSE);
  } while (at != nullptr && at != first && walked.size() < 64);
  EXPECT_EQ(walked, expected);

  // The walk is the core's tab order, of the windows that take the focus now.
  std::vector<std::string> core_order;
  for (const Control* control : harness.form->TabOrder()) {
    const std::string& name = control->Name();
    if (std::find(walked.begin(), walked.end(), name) != walked.end()) core_order.push_back(name);
  }
  EXPECT_EQ(core_order, walked);
}

TEST_F(ConditionRowsWindowTest, PlaybackIsDisabledWithTheReasonAsItsTip) {
  Click("RBCondition");
  EXPECT_TRUE(Visible("CBWaitPlayback"));
  EXPECT_FALSE(Enabled("CBWaitPlayback"));
  Click("CBWaitPlayback");  // a disabled button takes no click
  EXPECT_EQ(SendMessageW(Item("CBWaitPlayback"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  const HWND tooltip = TooltipOf(main->hwnd());
  ASSERT_NE(tooltip, nullptr);
  // Over its place in the window, where a disabled window's mouse moves go.
  EXPECT_EQ(TipText(tooltip, main->hwnd(), ControlIdOf("CBWaitPlayback")),
            "无法得知本会话的媒体播放状态!");
  EXPECT_EQ(TipText(tooltip, main->hwnd(), ControlIdOf("CBWaitQuiet")), "");
}

}  // namespace
}  // namespace kestrune
