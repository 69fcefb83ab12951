/*
 * Checks the action group of the main window: which radio button stands for which action, where
 * the added rows lie, and in what order the Tab key visits the controls. The fixture builds the
 * whole set of controls with fixed formats and default texts, so positions and captions do not
 * depend on the machine. The tests only read the controls as constructed; nothing is clicked or
 * resized first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "core/base/action_table.h"
#include "core/controls/main_window_controls.h"
#include "tests/support/pinned_locales.h"

namespace kestrune {
namespace {

class ActionButtonsTest : public ::testing::Test {
 protected:
  // The formats and texts must stay declared above the controls, which are constructed from them.
  FixedLocaleFormats formats_ = ChineseStyleFormats();
  UserTexts texts_;
  MainWindowControls w_{formats_, texts_};
};

TEST_F(ActionButtonsTest, EachKindHasItsOwnButtonInTheActionGroup) {
  const struct {
    ActionKind kind;
    const char* control;
  } rows[] = {
      {ActionKind::kShutDown, "RBShutdown"}, {ActionKind::kLogOff, "RBLogoff"},
      {ActionKind::kRestart, "RBRestart"},   {ActionKind::kForcedShutDown, "RBForce"},
      {ActionKind::kSuspend, "RBStandby"},   {ActionKind::kHibernate, "RBDormancy"},
      {ActionKind::kLock, "RBLock"},         {ActionKind::kRunCommand, "RBCommand"},
  };
  // Collects the buttons already returned. An insert that fails means that two kinds were given
  // the same button.
  std::set<const RadioButton*> seen;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.control);
    const RadioButton* button = w_.ActionButton(row.kind);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Name(), row.control);
    EXPECT_EQ(button->Parent(), &w_.action_group);
    // The expected caption is looked up through the action table, so the button and the table must
    // agree on the text, whatever its wording is.
    EXPECT_EQ(button->Caption(), texts_[FindAction(row.kind)->button_caption]);
    EXPECT_TRUE(seen.insert(button).second) << "shared with another kind";
  }
  // Numbers that name no action must give null, not some neighbouring button.
  for (const int number : {0, 9, -1}) {
    EXPECT_EQ(w_.ActionButton(static_cast<ActionKind>(number)), nullptr) << number;
  }
}

// The third and fourth rows keep the design's two rows where they were and
// take their room from below: nothing under the group overlaps them, and the
// window grows by the rows alone.
TEST_F(ActionButtonsTest, TheAddedRowsPushWhatLiesBelowTheGroupDown) {
  const Bounds group = w_.action_group.GetBounds();
  EXPECT_EQ(w_.shut_down_button.GetBounds().top, 24);
  EXPECT_EQ(w_.hibernate_button.GetBounds().top, 48);
  // Holds the lowest edge found in the third row, so the fourth row is measured against the deeper
  // of its two buttons.
  int row_three_bottom = 0;
  for (const RadioButton* row_three : {&w_.lock_button, &w_.run_command_button}) {
    const Bounds b = row_three->GetBounds();
    // The second row starts at 48, so the third may not start above 65.
    EXPECT_GE(b.top, w_.hibernate_button.GetBounds().top + 17) << row_three->Name();
    row_three_bottom = std::max(row_three_bottom, b.top + b.height);
  }
  // The list type is spelled out because labels, edits and a button are mixed here, and a plain
  // braced list of different pointer types would not compile.
  for (const Control* row_four : std::initializer_list<const Control*>{
           &w_.command_label, &w_.command_edit, &w_.command_browse_button, &w_.command_args_label,
           &w_.command_args_edit}) {
    const Bounds b = row_four->GetBounds();
    EXPECT_GE(b.top, row_three_bottom) << row_four->Name();
    EXPECT_LE(b.top + b.height, group.height - 4) << row_four->Name() << " inside the frame";
    EXPECT_LE(b.left + b.width, group.width - 8) << row_four->Name() << " inside the frame";
    EXPECT_FALSE(row_four->Enabled()) << row_four->Name() << ": the design picks shut down";
  }
  // These controls must start at or below the group's bottom edge, which is its top plus its
  // height.
  for (const Control* below : std::initializer_list<const Control*>{
           &w_.warn_box, &w_.screen_off_button, &w_.start_button, &w_.stop_button,
           &w_.shut_down_now_button, &w_.status_bar}) {
    EXPECT_GE(below->GetBounds().top, group.top + group.height) << below->Name();
  }
  EXPECT_EQ(w_.window.GetBounds().height, 302 + 26 + 24 + 26);
  // The bar's lower edge must meet the window's height exactly, so a window that grows without
  // moving the bar fails here.
  const Bounds bar = w_.status_bar.GetBounds();
  EXPECT_EQ(bar.top + bar.height, w_.window.GetBounds().height);
}

TEST_F(ActionButtonsTest, TabOrderAsLaidOut) {
  std::vector<std::string> names;
  for (const Control* control : w_.TabOrder()) names.push_back(control->Name());
  // The whole list is compared, so a control that is added, removed or moved in the tab order
  // fails the test until this list is changed with it. The order is the one the keyboard user
  // meets, from the timing choices through the actions to the buttons at the end.
  EXPECT_EQ(names, (std::vector<std::string>{"CBAutoRun",       "RBDateTime",      "RBDe",
                                             "RBCondition",     "CBRepeat",        "RZFenZhong",
                                             "DateTimePicker2", "DateTimePicker1", "CBDayMon",
                                             "CBDayTue",        "CBDayWed",        "CBDayThu",
                                             "CBDayFri",        "CBDaySat",        "CBDaySun",
                                             "CBWaitProgram",   "EDProgram",       "CBWaitAway",
                                             "EDAwayMinutes",   "CBWaitPlayback",  "CBWaitQuiet",
                                             "EDQuietMinutes",  "EDQuietCpu",      "EDQuietNet",
                                             "RBShutdown",      "RBLogoff",        "RBRestart",
                                             "RBForce",         "RBStandby",       "RBDormancy",
                                             "RBLock",          "RBCommand",       "EDCommand",
                                             "BTNCommand",      "EDCommandArgs",   "BTNStop",
                                             "BTNAtOnce",       "BTNStart",        "CBWarn",
                                             "BTNUpdate",       "BTNCloseScreen"}));
}

}  // namespace
}  // namespace kestrune
