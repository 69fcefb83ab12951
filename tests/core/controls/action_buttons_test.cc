#include <gtest/gtest.h>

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
  };
  std::set<const RadioButton*> seen;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.control);
    const RadioButton* button = w_.ActionButton(row.kind);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Name(), row.control);
    EXPECT_EQ(button->Parent(), &w_.action_group);
    EXPECT_EQ(button->Caption(), texts_[FindAction(row.kind)->button_caption]);
    EXPECT_TRUE(seen.insert(button).second) << "shared with another kind";
  }
  for (const int number : {0, 9, -1}) {
    EXPECT_EQ(w_.ActionButton(static_cast<ActionKind>(number)), nullptr) << number;
  }
}

TEST_F(ActionButtonsTest, TabOrderAsLaidOut) {
  std::vector<std::string> names;
  for (const Control* control : w_.TabOrder()) names.push_back(control->Name());
  EXPECT_EQ(names, (std::vector<std::string>{
                       "CBAutoRun",       "RBDateTime",      "RBDe",     "CBRepeat",  "RZFenZhong",
                       "DateTimePicker2", "DateTimePicker1", "CBDayMon", "CBDayTue",  "CBDayWed",
                       "CBDayThu",        "CBDayFri",        "CBDaySat", "CBDaySun",  "RBShutdown",
                       "RBLogoff",        "RBRestart",       "RBForce",  "RBStandby", "RBDormancy",
                       "BTNStop",         "BTNAtOnce",       "BTNStart", "CBWarn",    "BTNUpdate",
                       "BTNCloseScreen"}));
}

}  // namespace
}  // namespace kestrune
