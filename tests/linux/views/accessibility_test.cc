/*
 * Drives the main window through Qt's accessible interfaces and checks that the program's own
 * state, its stored settings and the Qt widgets agree afterwards. A test class supplies ini text
 * through Ini(); SetUp stores it, starts the form and shows the window. From there Accessible()
 * leads from a form control to its widget's interface, and DoAction() or setText() acts on it. The
 * ini text must be in place before the start, as it decides which mode or action the window opens
 * with.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <chrono>
#include <string>
#include <vector>

#include "tests/linux/views/qt_form_fixture.h"
#include "tests/support/window_states.h"

namespace kestrune {
namespace {

// What a screen reader or switch access does, through the same accessible
// interfaces the desktop's accessibility bridge (AT-SPI) calls.
class AccessibilityTest : public ::testing::Test {
 protected:
  // Runs after construction, so the call to Ini() reaches a derived class's override. The window
  // is shown because a control in a hidden window would read as invisible whatever its own state.
  void SetUp() override {
    f_.files.Put(QtFormFixture::kIniPath, Ini());
    f_.Start();
    f_.form->window.Show();
  }
  virtual std::string Ini() const { return ""; }

  // Each control as assistive technology reads it, shown where `shown`.
  struct Reading {
    const Control& control;
    QAccessible::Role role;
    const char* name;
  };
  // A failed ASSERT ends only this helper, and the calling test goes on. Setting `shown` adds the
  // visibility check, for lists whose controls are on screen together.
  void ExpectReadAs(std::initializer_list<Reading> expected, bool shown = false) {
    for (const Reading& e : expected) {
      QAccessibleInterface* accessible = Accessible(e.control);
      ASSERT_NE(accessible, nullptr) << e.control.Name();
      EXPECT_EQ(accessible->role(), e.role) << e.control.Name();
      EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), e.name) << e.control.Name();
      if (shown) {
        EXPECT_FALSE(accessible->state().invisible) << e.control.Name();
      }
    }
  }

  // Uses EXPECT because GoogleTest's ASSERT needs a function returning void. A missing widget is
  // reported here, and the caller may still get null. Qt keeps ownership of the interface, so it
  // is not deleted here.
  QAccessibleInterface* Accessible(const Control& control) {
    QWidget* widget = f_.window->Widgets().WidgetOf(control);
    EXPECT_NE(widget, nullptr) << control.Name();
    return QAccessible::queryAccessibleInterface(widget);
  }

  // Checks that the control offers the action before doing it, so a missing one fails with the
  // list of those offered instead of passing as an action without effect. A failed ASSERT leaves
  // only this helper.
  void DoAction(const Control& control, const QString& action) {
    QAccessibleInterface* accessible = Accessible(control);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr) << control.Name();
    ASSERT_TRUE(accessible->actionInterface()->actionNames().contains(action))
        << control.Name() << " offers "
        << accessible->actionInterface()->actionNames().join(",").toStdString();
    accessible->actionInterface()->doAction(action);
  }

  QtFormFixture f_;
};

TEST_F(AccessibilityTest, ToggleAndPressReachTheProgramAsAClickDoes) {
  // Check boxes and radio buttons offer Toggle; push buttons Press.
  const QString toggle = QAccessibleActionInterface::toggleAction();
  MainForm& form = *f_.form;
  // Two rounds take the box away from its first state and back, so both directions are covered
  // whatever the default. If warn starts out true, round 0 expects "0" in the ini and round 1
  // expects "1".
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const bool warn = form.settings.warn;
    DoAction(form.warn_box, toggle);
    EXPECT_EQ(form.settings.warn, !warn) << "the option follows the box";
    EXPECT_EQ(f_.IniValue("Warn"), warn ? "0" : "1");
    EXPECT_EQ(f_.Widget<QCheckBox>(form.warn_box)->isChecked(), !warn);
  }

  // The second round starts from date mode, where the first one ended, so countdown mode is
  // entered by a real switch at least once.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    DoAction(form.countdown_mode_button, toggle);
    EXPECT_TRUE(form.countdown_mode_button.Checked());
    EXPECT_TRUE(f_.Widget<QRadioButton>(form.countdown_mode_button)->isChecked());
    EXPECT_FALSE(f_.Widget<QRadioButton>(form.date_mode_button)->isChecked())
        << "one timing mode at a time";
    EXPECT_TRUE(form.minutes_edit.Visible());
    DoAction(form.date_mode_button, toggle);
    EXPECT_TRUE(form.date_mode_button.Checked());
    EXPECT_FALSE(f_.Widget<QRadioButton>(form.countdown_mode_button)->isChecked());
  }

  // Toggling the checked radio button again cannot leave the group empty.
  DoAction(form.date_mode_button, toggle);
  EXPECT_TRUE(form.date_mode_button.Checked());
  EXPECT_TRUE(f_.Widget<QRadioButton>(form.date_mode_button)->isChecked());

  DoAction(form.suspend_button, toggle);
  EXPECT_EQ(form.settings.action, ActionKind::kSuspend);
  EXPECT_FALSE(f_.Widget<QRadioButton>(form.shut_down_button)->isChecked());
  // The third row's two are stored by their own numbers.
  DoAction(form.run_command_button, toggle);
  EXPECT_EQ(f_.IniValue("SD"), "8");
  DoAction(form.lock_button, toggle);
  EXPECT_EQ(f_.IniValue("SD"), "7");
  EXPECT_FALSE(f_.Widget<QRadioButton>(form.run_command_button)->isChecked());
  // Leaves suspend as the chosen action, in place of lock, before the start below.
  DoAction(form.suspend_button, toggle);

  DoAction(form.countdown_mode_button, toggle);
  DoAction(form.start_button, QAccessibleActionInterface::pressAction());
  // Press animates the click: it lands a moment later.
  for (int wait = 0; wait < 200 && !form.GetSchedule().Status().armed; ++wait) {
    QCoreApplication::processEvents();
    QThread::msleep(10);
  }
  EXPECT_TRUE(form.GetSchedule().Status().armed);
}

TEST_F(AccessibilityTest, TextSetOnTheMinutesEditorIsTheProgramsValue) {
  MainForm& form = *f_.form;
  DoAction(form.countdown_mode_button, QAccessibleActionInterface::toggleAction());
  QAccessibleInterface* editor = Accessible(form.minutes_edit);
  ASSERT_NE(editor, nullptr);

  editor->setText(QAccessible::Value, "45");
  EXPECT_EQ(form.minutes_edit.Text(), "45");
  EXPECT_EQ(f_.Widget<QLineEdit>(form.minutes_edit)->text(), "45");

  ASSERT_NE(editor->editableTextInterface(), nullptr);
  // Offsets 0 to 2 cover both characters of "45", so the result is "90" and not "9045". This
  // second way in must update both the form's control and the widget, just as setText does.
  editor->editableTextInterface()->replaceText(0, 2, "90");
  EXPECT_EQ(form.minutes_edit.Text(), "90");
  EXPECT_EQ(f_.Widget<QLineEdit>(form.minutes_edit)->text(), "90");
}

TEST_F(AccessibilityTest, EveryControlHasItsRoleAndAName) {
  const MainForm& form = *f_.form;
  // Visibility is left unchecked, since the list mixes the date controls with the minutes editor
  // of countdown mode.
  ExpectReadAs({
      {form.start_at_logon_box, QAccessible::CheckBox, "开机自动运行"},
      {form.date_mode_button, QAccessible::RadioButton, "指定时间"},
      {form.countdown_mode_button, QAccessible::RadioButton, "递减方式"},
      {form.repeat_box, QAccessible::CheckBox, "重复运行"},
      {form.date_picker, QAccessible::SpinBox, "关机日期:"},
      {form.time_picker, QAccessible::SpinBox, "关机时间:"},
      {form.minutes_edit, QAccessible::EditableText, "分钟后执行执行设置的关机选项"},
      {form.shut_down_button, QAccessible::RadioButton, "正常关机"},
      {form.log_off_button, QAccessible::RadioButton, "注销"},
      {form.restart_button, QAccessible::RadioButton, "重启"},
      {form.forced_shut_down_button, QAccessible::RadioButton, "强制关机"},
      {form.suspend_button, QAccessible::RadioButton, "待机"},
      {form.hibernate_button, QAccessible::RadioButton, "休眠"},
      {form.lock_button, QAccessible::RadioButton, "锁定"},
      {form.run_command_button, QAccessible::RadioButton, "运行命令"},
      {form.warn_box, QAccessible::CheckBox, "30秒提醒"},
      {form.screen_off_button, QAccessible::Button, "关闭屏幕"},
      {form.start_button, QAccessible::Button, "开始"},
      {form.shut_down_now_button, QAccessible::Button, "立即关机"},
      {form.update_button, QAccessible::Button, "更新"},
  });
}

// Waiting for conditions: each box is read by its caption, each editor by a
// name of its own, in every language; an editor opens with its box.
class ConditionRowsAccessibilityTest : public AccessibilityTest {
 protected:
  // Opens the window in condition mode, so the rows are on screen and can be checked with `shown`
  // set.
  std::string Ini() const override { return "[Set]\r\nCondition=1\r\n"; }
};

TEST_F(ConditionRowsAccessibilityTest, BoxesAndEditorsHaveTheirRolesAndNames) {
  const MainForm& form = *f_.form;
  ExpectReadAs(
      {
          {form.condition_mode_button, QAccessible::RadioButton, "条件"},
          {form.wait_program_box, QAccessible::CheckBox, "程序结束"},
          {form.program_edit, QAccessible::EditableText, "要等待结束的程序名或进程号"},
          {form.wait_away_box, QAccessible::CheckBox, "离开"},
          {form.away_minutes_edit, QAccessible::EditableText, "无键盘鼠标操作的分钟数"},
          {form.wait_playback_box, QAccessible::CheckBox, "播放结束"},
          {form.wait_quiet_box, QAccessible::CheckBox, "系统空闲"},
          {form.quiet_minutes_edit, QAccessible::EditableText, "系统空闲的分钟数"},
          {form.quiet_cpu_edit, QAccessible::EditableText, "CPU上限(百分比),0为不限"},
          {form.quiet_network_edit, QAccessible::EditableText, "网络上限(KB/s),0为不限"},
      },
      /*shown=*/true);
}

TEST_F(ConditionRowsAccessibilityTest, AnEditorTakesTextOnlyWhileItsBoxIsTicked) {
  MainForm& form = *f_.form;
  // One interface serves before and after the box is ticked, so its state has to follow the
  // widget. The same setText call must store nothing at first and "firefox" later.
  QAccessibleInterface* editor = Accessible(form.program_edit);
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->state().disabled);
  editor->setText(QAccessible::Value, "firefox");
  EXPECT_EQ(f_.IniValue("Program"), "");

  DoAction(form.wait_program_box, QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(f_.IniValue("WaitFor"), "1");
  EXPECT_TRUE(Accessible(form.wait_program_box)->state().checked);
  EXPECT_FALSE(editor->state().disabled);
  editor->setText(QAccessible::Value, "firefox");
  EXPECT_EQ(f_.IniValue("Program"), "firefox");

  // Ticked before its network editor is filled, as an editor takes text only then. WaitFor adds up
  // the ticked boxes: 1 for the program box and 4 for this one make 5.
  DoAction(form.wait_quiet_box, QAccessibleActionInterface::toggleAction());
  Accessible(form.quiet_network_edit)->setText(QAccessible::Value, "64");
  EXPECT_EQ(f_.IniValue("WaitFor"), "5");
  EXPECT_EQ(f_.IniValue("QuietNet"), "64");
}

TEST(ConditionNamesAccessibilityTest, EveryLanguageNamesEveryConditionControl) {
  for (const SpokenLanguage& language : kSpokenLanguages) {
    // A fresh fixture for each language, because the tag has to be set before Start(). The check
    // asks only that a name exists, not for its wording, so a control without a translated name
    // shows up with its language.
    QtFormFixture f;
    f.languages = {language.tag};
    f.Start();
    for (const Control* control : f.form->ConditionRow()) {
      QAccessibleInterface* accessible =
          QAccessible::queryAccessibleInterface(f.window->Widgets().WidgetOf(*control));
      ASSERT_NE(accessible, nullptr) << control->Name();
      EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty())
          << control->Name() << " in " << language.tag;
    }
  }
}

// The run-a-command action: its program and arguments are fields of their own.
class CommandRowAccessibilityTest : public AccessibilityTest {
 protected:
  // SD=8 is the number the run-a-command button stores, so the window opens with that action
  // chosen and its two fields open.
  std::string Ini() const override { return "[Set]\r\nSD=8\r\n"; }
};

TEST_F(CommandRowAccessibilityTest, TheFieldsAreNamedByTheirLabelsAndTakeTheirText) {
  MainForm& form = *f_.form;
  const struct {
    const Control& control;
    QAccessible::Role role;
    const char* name;
  } expected[] = {
      {form.command_edit, QAccessible::EditableText, "程序:"},
      {form.command_args_edit, QAccessible::EditableText, "参数:"},
  };
  for (const auto& e : expected) {
    QAccessibleInterface* accessible = Accessible(e.control);
    ASSERT_NE(accessible, nullptr) << e.control.Name();
    EXPECT_EQ(accessible->role(), e.role) << e.control.Name();
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), e.name) << e.control.Name();
  }
  // The texts must reach the ini at once, with no closing step such as leaving the field, and each
  // under its own key.
  Accessible(form.command_edit)->setText(QAccessible::Value, "/usr/bin/rsync");
  Accessible(form.command_args_edit)->setText(QAccessible::Value, "-a /home /backup");
  EXPECT_EQ(f_.IniValue("Command"), "/usr/bin/rsync");
  EXPECT_EQ(f_.IniValue("CommandArgs"), "-a /home /backup");

  // Another action closes the row to assistive technology as to the mouse.
  DoAction(form.lock_button, QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(Accessible(form.command_edit)->state().disabled);
  // A disabled field must drop the text, so the ini keeps the command entered earlier.
  Accessible(form.command_edit)->setText(QAccessible::Value, "/bin/false");
  EXPECT_EQ(f_.IniValue("Command"), "/usr/bin/rsync");
}

// A repeated moment: the day toggles stand in the date picker's place.
class DayToggleAccessibilityTest : public AccessibilityTest {
 protected:
  // The window opens with the repeat on, so the day toggles are visible from the start and one
  // toggle of repeat_box turns it off.
  std::string Ini() const override { return "[CB]\r\nRBFS=1\r\nCBCF=1\r\n"; }
};

TEST_F(DayToggleAccessibilityTest, EachDayIsANamedToggleThatStoresTheDays) {
  MainForm& form = *f_.form;
  const char* spoken[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
  for (std::chrono::weekday day : form.DaysInWeekOrder()) {
    const ToggleButton& toggle = form.DayToggle(day);
    QAccessibleInterface* accessible = Accessible(toggle);
    ASSERT_NE(accessible, nullptr) << toggle.Name();
    // The names start on Monday whatever day DaysInWeekOrder() begins with: iso_encoding() gives
    // Monday 1 and Sunday 7, so the indexes run from 0 to 6.
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), spoken[day.iso_encoding() - 1]);
    EXPECT_TRUE(accessible->state().checkable) << toggle.Name();
    EXPECT_TRUE(accessible->state().checked) << toggle.Name() << ": every day at first";
    EXPECT_FALSE(accessible->state().invisible) << toggle.Name();
  }

  const QString toggle = QAccessibleActionInterface::toggleAction();
  DoAction(form.DayToggle(std::chrono::Tuesday), toggle);
  DoAction(form.DayToggle(std::chrono::Sunday), toggle);
  // The days are a sum of bits, with 2 for Tuesday, 64 for Sunday and 127 for all seven. Clearing
  // those two leaves 61; ticking Sunday again gives 61 + 64 = 125.
  EXPECT_EQ(form.settings.days, 127 - 2 - 64);
  EXPECT_EQ(f_.IniValue("Days"), "61");
  EXPECT_FALSE(Accessible(form.DayToggle(std::chrono::Tuesday))->state().checked);
  EXPECT_FALSE(f_.Widget<QPushButton>(form.DayToggle(std::chrono::Sunday))->isChecked());
  DoAction(form.DayToggle(std::chrono::Sunday), toggle);
  EXPECT_EQ(f_.IniValue("Days"), "125");

  // Without the repeat they give the date picker its place back.
  DoAction(form.repeat_box, toggle);
  // Toggles and picker share one place, so both sides of the swap are checked.
  EXPECT_TRUE(Accessible(form.DayToggle(std::chrono::Monday))->state().invisible);
  EXPECT_FALSE(Accessible(form.date_picker)->state().invisible);
}

}  // namespace
}  // namespace kestrune
