/*
 * Drives the Qt main window through its widgets and checks the outcome on both sides: the form's
 * controls and settings, the ini text, and the recorded power actions, message boxes and opened
 * addresses. Clicks and keys go from a widget to its control and the form, while changes made on a
 * control must come back out on the widget. The tests built on QtMainWindowTest begin with a
 * started fixture whose window is already shown, and they move the program's time by hand with
 * f_.timers. Focus and painting depend on Qt's real event loop, so those tests wait for it before
 * they check.
 */
#include "linux/views/main_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>
#include <functional>
#include <memory>

#include "linux/views/tray.h"
#include "linux/views/warn_window.h"
#include "tests/linux/views/qt_form_fixture.h"

namespace kestrune {
namespace {

// Gives each test a fresh fixture, started and with its window shown. A test that must prepare
// files or the session before Start cannot use it, because SetUp has run by the time the test body
// begins.
class QtMainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f_.Start();
    // The user reaches controls only while their window is shown.
    f_.form->window.Show();
  }

  // Visits depth first, a parent before its children, and leaves out `parent` itself, so the
  // window that the walk starts from is not passed to `visit`.
  void ForEachControl(const Control& parent, const std::function<void(const Control&)>& visit) {
    for (const Control* child : parent.Children()) {
      visit(*child);
      ForEachControl(*child, visit);
    }
  }

  QtFormFixture f_;
};

TEST_F(QtMainWindowTest, EveryControlIsAWidgetAtItsPlace) {
  const MainForm& form = *f_.form;
  // An ASSERT inside this lambda returns from the lambda alone. A control without a widget is
  // reported and its remaining checks are skipped, so nullptr is not dereferenced, and the walk
  // goes on with the next control.
  ForEachControl(form.window, [this, &form](const Control& control) {
    QWidget* widget = f_.window->Widgets().WidgetOf(control);
    ASSERT_NE(widget, nullptr) << control.Name();
    const Bounds& b = control.GetBounds();
    EXPECT_EQ(widget->geometry(), QRect(b.left, b.top, b.width, b.height)) << control.Name();
    // isHidden tells the widget's own state. isVisible would also depend on the parents being
    // shown and could differ from the control's own flag.
    EXPECT_EQ(widget->isHidden(), !control.Visible()) << control.Name();
    // Direct children of the form's window sit on the QtMainWindow itself; deeper ones sit on the
    // widget of their parent control. The geometry compared above is relative to that parent, so a
    // wrong parent would put a widget elsewhere on screen with the same numbers.
    EXPECT_EQ(widget->parentWidget(), control.Parent() == &form.window
                                          ? f_.window.get()
                                          : f_.window->Widgets().WidgetOf(*control.Parent()))
        << control.Name();
  });
  EXPECT_EQ(f_.Widget<QCheckBox>(form.start_at_logon_box)->text(),
            QString::fromUtf8("开机自动运行"));
  EXPECT_EQ(f_.Widget<QRadioButton>(form.hibernate_button)->text(), QString::fromUtf8("休眠"));
  EXPECT_EQ(f_.Widget<QGroupBox>(form.action_group)->title(), QString::fromUtf8("设置关机方式"));
  EXPECT_EQ(f_.Widget<QPushButton>(form.shut_down_now_button)->text(),
            QString::fromUtf8("立即关机"));
  EXPECT_EQ(f_.Widget<QLabel>(form.state_pane)->text(), QString::fromUtf8("无定时任务"));
  // The action group's third and fourth rows and the timing group's row of
  // conditions made it taller.
  EXPECT_EQ(f_.window->size(), QSize(486, 378));
}

TEST_F(QtMainWindowTest, TheWindowLooksAsLaidOut) {
  EXPECT_EQ(f_.window->windowTitle(), QString::fromUtf8("NivoKestrune V3.2(定时关机)"));
  const Qt::WindowFlags flags = f_.window->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  // Equal minimum and maximum sizes leave the user no size to drag to.
  EXPECT_EQ(f_.window->minimumSize(), f_.window->maximumSize()) << "not resizable";
  // Keyboard order as laid out: the focus chain, each editor's inner widgets
  // counted as the editor.
  const std::vector<Control*> order = f_.form->TabOrder();
  std::vector<QWidget*> expected;
  for (Control* control : order) expected.push_back(f_.window->Widgets().WidgetOf(*control));
  std::vector<QWidget*> chain;
  QWidget* w = expected.front();
  // Qt's focus chain is a ring, so the walk has no natural end: it stops when as many owners as
  // expected were noted, or after 500 steps if some control is not in the chain.
  for (int steps = 0; steps < 500 && chain.size() < expected.size();
       ++steps, w = w->nextInFocusChain()) {
    for (QWidget* owner : expected) {
      // A compound editor such as a QDateEdit has an inner line edit with its own place in the
      // chain. Both count as the same owner, and the second is dropped because the last owner
      // noted is already that one. An owner met again later, after another, is noted twice and
      // makes the comparison fail.
      if ((owner == w || owner->isAncestorOf(w)) && (chain.empty() || chain.back() != owner)) {
        chain.push_back(owner);
      }
    }
  }
  EXPECT_EQ(chain, expected);
}

// One case of the mode test: `countdown` and `repeat` say what is clicked, and the three flags
// after them say which editors must then be on screen.
struct ModeLook {
  const char* name;
  bool countdown;
  bool repeat;
  bool date_shown;     // Label2, date_picker
  bool time_shown;     // Label3, time_picker
  bool minutes_shown;  // minutes_edit, Label4
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ModeLook. Without it a failing case would be printed as raw bytes.
void PrintTo(const ModeLook& look, std::ostream* out) {
  *out << look.name;
}

// QtMainWindowTest is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in Test a second time.
class TimingModeLookTest : public QtMainWindowTest,
                           public ::testing::WithParamInterface<ModeLook> {};

TEST_P(TimingModeLookTest, ClicksGiveTheModesLookAndAreSaved) {
  const ModeLook& look = GetParam();
  MainForm& form = *f_.form;
  // The form starts in date mode with repeat off, so a click is made only for what differs from
  // that. The "Date" case clicks nothing and checks the starting look.
  if (look.countdown) f_.Widget<QRadioButton>(form.countdown_mode_button)->click();
  if (look.repeat) f_.Widget<QCheckBox>(form.repeat_box)->click();

  EXPECT_EQ(form.settings.date_mode, !look.countdown);
  EXPECT_EQ(form.settings.repeat_daily, look.repeat);
  EXPECT_EQ(f_.Widget<QRadioButton>(form.date_mode_button)->isChecked(), !look.countdown);
  EXPECT_EQ(f_.Widget<QRadioButton>(form.countdown_mode_button)->isChecked(), look.countdown);
  const struct {
    const Control& control;
    bool shown;
  } widgets[] = {
      {form.date_label, look.date_shown},      {form.date_picker, look.date_shown},
      {form.time_label, look.time_shown},      {form.time_picker, look.time_shown},
      {form.minutes_edit, look.minutes_shown}, {form.minutes_label, look.minutes_shown},
  };
  for (const auto& w : widgets) {
    // isVisible is true only if the parents are shown too, which holds because SetUp showed the
    // window.
    EXPECT_EQ(f_.window->Widgets().WidgetOf(w.control)->isVisible(), w.shown) << w.control.Name();
  }
  const std::string ini = f_.Ini();
  // The ini is searched for the changed value alone: with nothing clicked, the test asks that
  // RBFS=0 is absent and not that RBFS=1 was written.
  EXPECT_EQ(ini.find("RBFS=0") != std::string::npos, look.countdown) << ini;
  EXPECT_EQ(ini.find("CBCF=1") != std::string::npos, look.repeat) << ini;
}

INSTANTIATE_TEST_SUITE_P(
    Looks, TimingModeLookTest,
    ::testing::Values(ModeLook{"Date", false, false, true, true, false},
                      ModeLook{"DateRepeated", false, true, false, true, false},
                      ModeLook{"Countdown", true, false, false, false, true},
                      ModeLook{"CountdownRepeated", true, true, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QtMainWindowTest, BackToDateModeAndRepeatOff) {
  MainForm& form = *f_.form;
  // Repeat is ticked before the mode changes twice, which shows that the mode buttons leave it
  // alone: back in date mode the time returns but the date stays hidden until repeat is cleared.
  f_.Widget<QCheckBox>(form.repeat_box)->click();
  f_.Widget<QRadioButton>(form.countdown_mode_button)->click();
  f_.Widget<QRadioButton>(form.date_mode_button)->click();
  EXPECT_FALSE(f_.Widget<QDateEdit>(form.date_picker)->isVisible()) << "repeat still on";
  EXPECT_TRUE(f_.Widget<QTimeEdit>(form.time_picker)->isVisible());
  EXPECT_FALSE(f_.Widget<QLineEdit>(form.minutes_edit)->isVisible());
  f_.Widget<QCheckBox>(form.repeat_box)->click();
  EXPECT_TRUE(f_.Widget<QDateEdit>(form.date_picker)->isVisible());
  EXPECT_NE(f_.Ini().find("RBFS=1"), std::string::npos) << f_.Ini();
  EXPECT_NE(f_.Ini().find("CBCF=0"), std::string::npos) << f_.Ini();
}

TEST_F(QtMainWindowTest, TheConditionsTakeThePickersPlaceAndGoWithTheOtherChoices) {
  MainForm& form = *f_.form;
  auto shown = [this](const Control& control) {
    return f_.window->Widgets().WidgetOf(control)->isVisible();
  };
  f_.Widget<QRadioButton>(form.condition_mode_button)->click();
  EXPECT_EQ(f_.IniValue("Condition"), "1");
  for (const Control* control : form.ConditionRow())
    EXPECT_TRUE(shown(*control)) << control->Name();
  for (const Control* control : std::initializer_list<const Control*>{
           &form.date_picker, &form.date_label, &form.time_picker, &form.time_label,
           &form.minutes_edit, &form.minutes_label}) {
    EXPECT_FALSE(shown(*control)) << control->Name();
  }
  EXPECT_FALSE(f_.Widget<QRadioButton>(form.date_mode_button)->isChecked());

  f_.Widget<QRadioButton>(form.countdown_mode_button)->click();
  // Two keys hold the three modes: leaving the conditions for the countdown must clear Condition
  // as well as set RBFS to 0.
  EXPECT_EQ(f_.IniValue("Condition"), "0");
  EXPECT_EQ(f_.IniValue("RBFS"), "0");
  EXPECT_TRUE(shown(form.minutes_edit));
  for (const Control* control : form.ConditionRow())
    EXPECT_FALSE(shown(*control)) << control->Name();
}

// Each box opens its own editors to the mouse and the keyboard, and only
// those; the boxes ticked are stored together as one number.
TEST_F(QtMainWindowTest, TickingAConditionsBoxOpensItsEditorsAndStoresIt) {
  MainForm& form = *f_.form;
  f_.Widget<QRadioButton>(form.condition_mode_button)->click();
  // Each row pairs a box with the editors it opens and its bit in WaitFor. The playback box has no
  // editors, so for it only the stored number is checked.
  const struct {
    const CheckBox& box;
    std::vector<const Control*> editors;
    int bit;
  } rows[] = {
      {form.wait_program_box, {&form.program_edit}, 1},
      {form.wait_away_box, {&form.away_minutes_edit, &form.away_minutes_label}, 2},
      {form.wait_quiet_box,
       {&form.quiet_minutes_edit, &form.quiet_minutes_label, &form.quiet_cpu_label,
        &form.quiet_cpu_edit, &form.quiet_cpu_unit_label, &form.quiet_network_label,
        &form.quiet_network_edit, &form.quiet_network_unit_label},
       4},
      {form.wait_playback_box, {}, 8},
  };
  // Goes through the editors of every row, not just the one clicked last, so a box that opens or
  // closes another box's editors is caught too.
  auto check_editors = [&](const std::string& when) {
    for (const auto& row : rows) {
      for (const Control* editor : row.editors) {
        EXPECT_EQ(f_.window->Widgets().WidgetOf(*editor)->isEnabled(), row.box.Checked())
            << editor->Name() << " " << when;
      }
    }
  };
  check_editors("with no box ticked");
  int wait_for = 0;
  for (const auto& row : rows) {
    f_.Widget<QCheckBox>(row.box)->click();
    // The bits add up in the order of the rows: 1, then 1|2 = 3, then 3|4 = 7, then 7|8 = 15.
    wait_for |= row.bit;
    EXPECT_EQ(f_.IniValue("WaitFor"), std::to_string(wait_for));
    check_editors("after " + row.box.Name());
  }
  f_.Widget<QCheckBox>(form.wait_program_box)->click();
  // Clearing one box must take out its bit and keep the others: 15 & ~1 = 14.
  EXPECT_EQ(f_.IniValue("WaitFor"), std::to_string(wait_for & ~1));
  check_editors("with the program's box cleared again");
  // Ticked again because the typing below needs the program's editor enabled.
  f_.Widget<QCheckBox>(form.wait_program_box)->click();

  // What is typed into an open editor is stored as typed.
  QTest::keyClicks(f_.Widget<QLineEdit>(form.program_edit), "rsync");
  EXPECT_EQ(f_.IniValue("Program"), "rsync");
  auto* cpu = f_.Widget<QLineEdit>(form.quiet_cpu_edit);
  // Selecting the old text first makes the typed digits replace it instead of joining it.
  cpu->selectAll();
  QTest::keyClicks(cpu, "15");
  EXPECT_EQ(f_.IniValue("QuietCpu"), "15");
}

// Where the session cannot tell whether anything plays, the box says so and
// cannot be ticked.
TEST(QtPlaybackBoxTest, DisabledWithItsReasonWhereTheSessionCannotTell) {
  // Built by hand instead of through QtMainWindowTest, since both the session's answer and the ini
  // file have to be in place before Start.
  QtFormFixture f;
  f.harness.conditions.playback.can_tell = false;
  // Starting in condition mode puts the box on screen without a click; in the other modes its row
  // is hidden and the isVisible check could not hold.
  f.files.Put(QtFormFixture::kIniPath, "[Set]\r\nCondition=1\r\n");
  f.Start();
  f.form->window.Show();
  auto* box = f.Widget<QCheckBox>(f.form->wait_playback_box);
  ASSERT_TRUE(box->isVisible());
  EXPECT_FALSE(box->isEnabled());
  EXPECT_EQ(box->toolTip().toStdString(), f.form->wait_playback_box.Hint());
  EXPECT_FALSE(box->toolTip().isEmpty());
  // QAbstractButton::click does nothing on a disabled button, so neither the tick nor WaitFor may
  // change.
  box->click();
  EXPECT_FALSE(box->isChecked());
  EXPECT_EQ(f.IniValue("WaitFor"), "");
  // Where it can tell, the box carries no hint.
  QtFormFixture telling;
  telling.Start();
  EXPECT_TRUE(telling.Widget<QCheckBox>(telling.form->wait_playback_box)->toolTip().isEmpty());
}

TEST_F(QtMainWindowTest, ClickingTheCheckedRadioButtonChangesNothing) {
  // Writes are compared with the count just before the click, so whatever start-up wrote does not
  // matter.
  const int writes = f_.files.write_attempts();
  auto* radio = f_.Widget<QRadioButton>(f_.form->shut_down_button);
  radio->click();
  EXPECT_TRUE(radio->isChecked()) << "the widget must not uncheck itself";
  EXPECT_TRUE(f_.form->shut_down_button.Checked());
  EXPECT_EQ(f_.files.write_attempts(), writes);
}

TEST_F(QtMainWindowTest, CheckBoxesAndActionsReachTheirHandlers) {
  f_.Widget<QCheckBox>(f_.form->warn_box)->click();
  EXPECT_TRUE(f_.form->settings.warn);
  f_.Widget<QRadioButton>(f_.form->suspend_button)->click();
  EXPECT_EQ(f_.form->settings.action, ActionKind::kSuspend);
  EXPECT_FALSE(f_.Widget<QRadioButton>(f_.form->shut_down_button)->isChecked());
  EXPECT_NE(f_.Ini().find("SD=5"), std::string::npos) << f_.Ini();

  // The button carries out the action chosen at the moment, so after the choice of suspend above
  // the power log holds "suspend" and nothing else.
  f_.Widget<QPushButton>(f_.form->shut_down_now_button)->click();
  EXPECT_EQ(f_.power.log, std::vector<std::string>{"suspend"});
  f_.Widget<QPushButton>(f_.form->update_button)->click();
  EXPECT_EQ(f_.shell.opened, std::vector<std::string>{f_.form->update_url});
}

TEST_F(QtMainWindowTest, ChangesMadeByTheProgramShowOnScreen) {
  // The opposite direction from the clicks: the control is changed and the widget has to follow.
  // Repeat's effect on the date picker must come as well, just as it does after a click.
  f_.form->repeat_box.SetChecked(true);
  EXPECT_TRUE(f_.Widget<QCheckBox>(f_.form->repeat_box)->isChecked());
  EXPECT_TRUE(f_.Widget<QDateEdit>(f_.form->date_picker)->isHidden());
  f_.form->countdown_label.SetCaption("距离 ...");
  EXPECT_EQ(f_.Widget<QLabel>(f_.form->countdown_label)->text(), QString::fromUtf8("距离 ..."));
  // Only the group is disabled; the radio button inside it is disabled through its parent.
  f_.form->timing_group.SetEnabled(false);
  EXPECT_FALSE(f_.Widget<QRadioButton>(f_.form->countdown_mode_button)->isEnabled());
  // A disabled control refuses the user, also when its widget is clicked anyway.
  f_.Widget<QRadioButton>(f_.form->countdown_mode_button)->click();
  EXPECT_FALSE(f_.form->countdown_mode_button.Checked());
}

TEST_F(QtMainWindowTest, AButtonsHintJoinsItsTooltipAndLeavesWithIt) {
  QPushButton* button = f_.Widget<QPushButton>(f_.form->screen_off_button);
  f_.form->screen_off_button.SetEnabled(false);
  f_.form->screen_off_button.SetHint("此会话中无法关闭屏幕");
  EXPECT_FALSE(button->isEnabled());
  // The hint goes on a line of its own below the button's name, and clearing it must take the line
  // break away too.
  EXPECT_EQ(button->toolTip(), QString::fromUtf8("关闭屏幕\n此会话中无法关闭屏幕"));
  f_.form->screen_off_button.SetHint("");
  EXPECT_EQ(button->toolTip(), QString::fromUtf8("关闭屏幕"));
}

TEST_F(QtMainWindowTest, MinutesEditorTypingAndLeaving) {
  f_.Widget<QRadioButton>(f_.form->countdown_mode_button)->click();
  auto* editor = f_.Widget<QLineEdit>(f_.form->minutes_edit);
  // Real focus changes: the window is the active one, the editor has the focus.
  f_.window->activateWindow();
  // hasFocus is true only in the active window, so without this wait the focus checks would depend
  // on the window system's timing.
  ASSERT_TRUE(QTest::qWaitForWindowActive(f_.window.get()));
  editor->setFocus();
  ASSERT_TRUE(editor->hasFocus());
  // Moves the focus to another widget of the same window, which is what makes the editor apply its
  // range. The ASSERT ends only the lambda, not the test.
  auto leave = [this, editor] {
    f_.Widget<QCheckBox>(f_.form->warn_box)->setFocus();
    ASSERT_FALSE(editor->hasFocus());
  };

  editor->selectAll();
  // Typing and leaving are two stages: each accepted key is stored at once without a range check,
  // and leaving raises 0 to 1 and lowers 12345 to 10000.
  QTest::keyClicks(editor, "0");
  EXPECT_EQ(f_.form->settings.minutes, 0);
  EXPECT_EQ(f_.IniValue("FZ"), "0") << "saved at once, below the minimum";
  QTest::keyClicks(editor, "x");
  EXPECT_EQ(editor->text(), "0") << "a refused character does not stay";
  leave();
  EXPECT_EQ(editor->text(), "1");
  EXPECT_EQ(f_.form->settings.minutes, 1);
  EXPECT_EQ(f_.IniValue("FZ"), "1") << "leaving applies the minimum";

  editor->setFocus();
  editor->selectAll();
  QTest::keyClicks(editor, "12345");
  EXPECT_EQ(f_.IniValue("FZ"), "12345");
  leave();
  // The editor shows the limited number with a thousands separator, while the setting and the ini
  // hold plain 10000.
  EXPECT_EQ(editor->text(), "10,000");
  EXPECT_EQ(f_.form->settings.minutes, 10000);
  EXPECT_EQ(f_.IniValue("FZ"), "10000");

  editor->setFocus();
  editor->selectAll();
  QTest::keyClicks(editor, "-(");
  EXPECT_EQ(editor->text(), "-(") << "a sign and parentheses may be typed";
  editor->selectAll();
  // No leave() follows here: an emptied editor gets its minimum at once, while it still has the
  // focus.
  QTest::keyClick(editor, Qt::Key_Backspace);
  EXPECT_EQ(editor->text(), "1") << "an empty editor reads as its minimum";
  EXPECT_EQ(f_.form->settings.minutes, 1);
  EXPECT_EQ(f_.IniValue("FZ"), "1");
}

// The window's widgets go after its members: the focus leaving the editor as
// the window goes away must not reach the form through what is already gone.
TEST_F(QtMainWindowTest, TheWindowGoingAwayWithTheEditorFocusedTellsTheFormNothing) {
  f_.Widget<QRadioButton>(f_.form->countdown_mode_button)->click();
  auto* editor = f_.Widget<QLineEdit>(f_.form->minutes_edit);
  f_.window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f_.window.get()));
  editor->setFocus();
  editor->selectAll();
  QTest::keyClicks(editor, "0");  // leaving would raise it to the minimum
  ASSERT_TRUE(editor->hasFocus());
  // Counted after the 0 was stored, so a later difference could come only from the window's
  // destruction. Had the form been told of the lost focus, the minutes would be 1 instead of 0.
  const int writes = f_.files.write_attempts();

  f_.window.reset();
  EXPECT_EQ(f_.form->settings.minutes, 0);
  EXPECT_EQ(f_.files.write_attempts(), writes);
}

// The windows and the tray keep no say over when the forms go: whichever goes
// first, a form's later changes reach nothing that is gone (the sanitizer
// build sees any such call), and a window built anew follows the form again.
TEST_F(QtMainWindowTest, WindowsAndTrayThatGoFirstHearNothingMore) {
  // A second pair of views on the same forms, destroyed before them. The changes below touch
  // controls of the main window, the tray and the warning window in turn.
  auto warn = std::make_unique<QtWarnWindow>(*f_.warn, *f_.form, f_.locale);
  auto tray = std::make_unique<QtTray>(*f_.form, QIcon(), [] { return false; });
  f_.window.reset();
  warn.reset();
  tray.reset();

  f_.form->window.SetCaption("x");
  f_.form->repeat_box.SetChecked(true);
  f_.form->countdown_label.SetCaption("距离 ...");
  f_.form->timing_group.SetEnabled(false);
  f_.form->window.Hide();
  f_.form->tray.SetHintLines({"a", "b"});
  f_.warn->blocking_label.SetCaption("y");
  f_.warn->progress_bar.SetPosition(3);
  f_.warn->window.Show();

  // The new window goes into the fixture because f_.Widget is used on it below. The title "x" was
  // set while no window existed, so the new one must read the form's present state and not wait
  // for the next change.
  f_.window = std::make_unique<QtMainWindow>(*f_.form, f_.app, f_.locale);
  f_.form->countdown_label.SetCaption("距离 1");
  EXPECT_EQ(f_.Widget<QLabel>(f_.form->countdown_label)->text(), QString::fromUtf8("距离 1"));
  EXPECT_EQ(f_.window->windowTitle(), "x");
}

TEST_F(QtMainWindowTest, ArmingGoesToTheTrayAndStoppingComesBack) {
  MainForm& form = *f_.form;
  f_.Widget<QRadioButton>(form.countdown_mode_button)->click();  // 30 minutes
  f_.Widget<QPushButton>(form.start_button)->click();

  EXPECT_TRUE(form.GetSchedule().TickTimer().Enabled());
  // Times count in days of 1440 minutes, so 30 minutes are 30 / 1440.0. The divisor must be a
  // floating-point number: 30 / 1440 in integers is 0, and the target would be now.
  EXPECT_EQ(form.GetSchedule().Target(), f_.clock.Now() + 30 / 1440.0);
  EXPECT_FALSE(f_.window->isVisible()) << "armed: only the tray icon is left";
  EXPECT_TRUE(f_.app.IsApplicationMinimized());
  // While the window is hidden isVisible is false for everything in it, so the checks up to the
  // restore ask isHidden or isEnabled.
  EXPECT_TRUE(f_.Widget<QGroupBox>(form.action_group)->isHidden());
  EXPECT_FALSE(f_.Widget<QWidget>(form.timing_group)->isEnabled());
  EXPECT_TRUE(f_.Widget<QPushButton>(form.start_button)->isHidden());
  EXPECT_FALSE(f_.Widget<QPushButton>(form.stop_button)->isHidden());
  EXPECT_EQ(f_.Widget<QLabel>(form.state_pane)->text(), QString::fromUtf8("定时任务执行中..."));
  EXPECT_EQ(f_.Widget<QLabel>(form.target_pane)->text(),
            QString::fromUtf8("关机:2026/12/15 10:30:00"));

  f_.timers.Advance(1000);
  // The line is read after one tick and kept, so that the next second can be shown to change it.
  const QString line = f_.Widget<QLabel>(form.countdown_label)->text();
  EXPECT_TRUE(line.startsWith(QString::fromUtf8("距离关机还有"))) << line.toStdString();
  f_.timers.Advance(1000);
  EXPECT_NE(f_.Widget<QLabel>(form.countdown_label)->text(), line) << "counting down";

  // With the window back on screen isVisible is meaningful again, and the stop button can be
  // clicked as a user would.
  form.tray.RestoreFromTray();
  ASSERT_TRUE(f_.window->isVisible());
  EXPECT_TRUE(f_.Widget<QLabel>(form.countdown_label)->isVisible());
  EXPECT_FALSE(f_.Widget<QGroupBox>(form.action_group)->isVisible());
  f_.Widget<QPushButton>(form.stop_button)->click();

  EXPECT_FALSE(form.GetSchedule().TickTimer().Enabled());
  EXPECT_TRUE(f_.Widget<QGroupBox>(form.action_group)->isVisible());
  EXPECT_TRUE(f_.Widget<QWidget>(form.timing_group)->isEnabled());
  EXPECT_TRUE(f_.Widget<QPushButton>(form.start_button)->isVisible());
  EXPECT_FALSE(f_.Widget<QPushButton>(form.stop_button)->isVisible());
  EXPECT_EQ(f_.Widget<QLabel>(form.state_pane)->text(), QString::fromUtf8("无定时任务"));
  // Arming and stopping must not request the action itself.
  EXPECT_TRUE(f_.power.log.empty());
}

TEST_F(QtMainWindowTest, AnArmingTheRulesRefuseStaysOnScreen) {
  MainForm& form = *f_.form;
  // The refusal needs these together: a repeated countdown, starting at logon and few minutes.
  // Such a setup could shut the machine down again soon after each start. Five minutes are still
  // refused, as the message asks for more than 5.
  f_.Widget<QCheckBox>(form.repeat_box)->click();
  f_.Widget<QRadioButton>(form.countdown_mode_button)->click();
  f_.Widget<QCheckBox>(form.start_at_logon_box)->click();
  auto* editor = f_.Widget<QLineEdit>(form.minutes_edit);
  editor->selectAll();
  QTest::keyClicks(editor, "5");
  f_.Widget<QPushButton>(form.start_button)->click();
  EXPECT_EQ(f_.boxes.shown.back(),
            "message: 您的设置可能导致系统在启动后马上关闭,请把递减时间设为大于5分钟!");
  EXPECT_TRUE(f_.window->isVisible());
  EXPECT_FALSE(form.GetSchedule().TickTimer().Enabled());
  EXPECT_EQ(editor->text(), "10") << "the minutes are raised for the next try";
  EXPECT_NE(f_.Ini().find("FZ=10"), std::string::npos);
}

TEST_F(QtMainWindowTest, PickersReportTheUsersChangesOnly) {
  auto* date = f_.Widget<QDateEdit>(f_.form->date_picker);
  // The control's value holds a date and a time, but this widget edits the date alone. The time is
  // kept here to show that a new date does not reset it.
  const DateTime time_of_day = TimePart(f_.form->date_picker.Value());
  date->setDate(QDate(2027, 1, 2));  // as the user's edit or calendar click reports it
  EXPECT_EQ(DatePart(f_.form->date_picker.Value()), EncodeDate(2027, 1, 2));
  EXPECT_EQ(TimePart(f_.form->date_picker.Value()), time_of_day) << "the hidden part stays";
  // The date is stored without leading zeros, whereas the time below keeps them, as in 23:04:05.
  EXPECT_EQ(f_.form->settings.date_text, "2027/1/2");
  EXPECT_NE(f_.Ini().find("RQ=2027/1/2"), std::string::npos) << f_.Ini();

  auto* time = f_.Widget<QTimeEdit>(f_.form->time_picker);
  time->setTime(QTime(23, 4, 5));
  EXPECT_EQ(f_.form->settings.time_text, "23:04:05");

  // The program's own change shows, and raises nothing.
  const int writes = f_.files.write_attempts();
  f_.form->date_picker.SetDate(EncodeDate(2028, 2, 29));
  EXPECT_EQ(date->date(), QDate(2028, 2, 29));
  EXPECT_EQ(f_.files.write_attempts(), writes);
  EXPECT_EQ(date->displayFormat(), "yyyy/M/d");
}

TEST_F(QtMainWindowTest, AnErrorInAHandlerIsShownAndTheWindowGoesOn) {
  // Set after start-up, so that the first write to fail is the one the click causes.
  f_.files.set_fail_writes(true);
  f_.Widget<QCheckBox>(f_.form->warn_box)->click();
  ASSERT_FALSE(f_.boxes.shown.empty());
  EXPECT_EQ(f_.boxes.shown.back(), "error: Unable to write to /opt/kestrune/Kestrune.ini.");
  // The failed write does not undo the click: the tick stays although it was not stored.
  EXPECT_TRUE(f_.Widget<QCheckBox>(f_.form->warn_box)->isChecked());
}

TEST_F(QtMainWindowTest, TheExitQuestionAnsweredNoThenYes) {
  MainForm& form = *f_.form;
  f_.Widget<QRadioButton>(form.countdown_mode_button)->click();
  f_.Widget<QPushButton>(form.start_button)->click();
  form.tray.RestoreFromTray();
  // The answers are used in order, No for the first close and Yes for the second.
  f_.boxes.answers = {false, true};

  f_.window->close();
  EXPECT_EQ(f_.boxes.shown.back(), "question: 您确认要退出定时关机软件");
  EXPECT_FALSE(f_.app.TerminateRequested());
  EXPECT_TRUE(f_.window->isVisible()) << "No keeps the window";
  EXPECT_TRUE(form.GetSchedule().TickTimer().Enabled()) << "and the countdown";

  f_.window->close();
  // Two closes make two questions, so the first No is not remembered.
  EXPECT_EQ(f_.boxes.shown.size(), 2u);
  EXPECT_TRUE(f_.app.TerminateRequested());
  EXPECT_TRUE(f_.power.log.empty()) << "quitting requests no action";
}

TEST_F(QtMainWindowTest, AfterAnActionWasIssuedQuittingAsksNothing) {
  f_.Widget<QPushButton>(f_.form->shut_down_now_button)->click();
  f_.window->close();
  // The same close asks its question while a countdown runs; here the action was already issued,
  // and the program ends without one.
  EXPECT_TRUE(f_.boxes.shown.empty());
  EXPECT_TRUE(f_.app.TerminateRequested());
}

TEST_F(QtMainWindowTest, TheMinimiseBoxSendsTheProgramToTheTray) {
  ASSERT_TRUE(f_.window->isVisible());
  f_.window->setWindowState(Qt::WindowMinimized);
  EXPECT_TRUE(f_.app.IsApplicationMinimized());
  EXPECT_FALSE(f_.window->isVisible()) << "only the tray icon is left";
  // Some window managers (xfwm4) then report the hidden window as no longer
  // minimised: that is no restore by the user.
  f_.window->setWindowState(Qt::WindowNoState);
  EXPECT_FALSE(f_.window->isVisible());
  EXPECT_TRUE(f_.app.IsApplicationMinimized());

  f_.form->tray.RestoreFromTray();
  EXPECT_TRUE(f_.window->isVisible());
  EXPECT_FALSE(f_.window->isMinimized());
}

TEST_F(QtMainWindowTest, ShowingAndHidingFollowTheForm) {
  EXPECT_TRUE(f_.window->isVisible());
  f_.form->window.Hide();
  EXPECT_FALSE(f_.window->isVisible());
  // A caption change does not bring back a window the host hid.
  f_.form->window.Show();
  // Together these two calls hide the window from the host's side. The form's window is still
  // meant to be shown, so a caption update that also applied visibility would bring it back.
  f_.app.MinimizeApplication();
  f_.app.SetTaskbarButtonVisible(false);
  f_.form->window.SetCaption("x");
  EXPECT_FALSE(f_.window->isVisible());
  EXPECT_EQ(f_.window->windowTitle(), "x");
}

TEST_F(QtMainWindowTest, WorkAfterTheFirstPaintWaitsForIt) {
  int runs = 0;
  f_.window->AfterFirstPaint([&runs] { ++runs; });
  // Show alone paints nothing: the paint comes when the event loop runs, which first happens in
  // the wait below.
  EXPECT_EQ(runs, 0) << "shown, not yet painted";
  ASSERT_TRUE(QTest::qWaitFor([&runs] { return runs == 1; }));
  f_.window->AfterFirstPaint([&runs] { ++runs; });
  // Runs inside the call itself, as no event is processed between it and this check.
  EXPECT_EQ(runs, 2) << "at once when painted already";
}

TEST_F(QtMainWindowTest, WorkWaitingForAPaintRunsWhenTheWindowIsHidden) {
  int runs = 0;
  f_.window->AfterFirstPaint([&runs] { ++runs; });
  // No event has been processed since SetUp, so the first paint is still due and the work is
  // waiting. Hiding must release it, or it would wait for good.
  f_.form->window.Hide();
  EXPECT_EQ(runs, 1) << "a hidden window is never painted";
}

// Collects, in window coordinates, every area any widget of a window paints.
class PaintedArea : public QObject {
 public:
  explicit PaintedArea(QWidget* window) : window_(window) {
    window->installEventFilter(this);
    // An event filter sees only the events of the object it is installed on, so each child needs
    // it too. Children created later are not covered.
    for (QWidget* child : window->findChildren<QWidget*>()) child->installEventFilter(this);
  }
  // Grows with each paint and is never cleared, so a test reads everything painted since this
  // object was made.
  QRegion area;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      // The cast holds because the filter is installed on widgets only.
      auto* widget = static_cast<QWidget*>(watched);
      // A paint event's region is in the coordinates of its own widget; shifting it by the
      // widget's place in the window makes regions of different widgets comparable.
      const QPoint offset = widget->mapTo(window_, QPoint(0, 0));
      area += static_cast<QPaintEvent*>(event)->region().translated(offset);
    }
    // False lets the event go on to the widget, so watching does not stop the painting.
    return false;
  }

 private:
  // Not owned; the window must outlive this object while events arrive.
  QWidget* window_;
};

TEST_F(QtMainWindowTest, TheClockRepaintsItsPaneOnlyAndOnlyWhenItsTextChanges) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f_.window.get()));
  // Lets the first paints finish before the filter is installed, or they would be counted as the
  // clock's.
  QTest::qWait(50);
  QWidget* clock = f_.window->Widgets().WidgetOf(f_.form->clock_pane);
  const QRect pane(clock->mapTo(f_.window.get(), QPoint(0, 0)), clock->size());
  PaintedArea painted(f_.window.get());

  f_.timers.Advance(749);  // 10:00:00.999
  // f_.timers moves only the program's time. Real waiting is needed for a requested repaint to be
  // delivered, and without it the area would be empty whatever had changed.
  QTest::qWait(50);
  EXPECT_TRUE(painted.area.isEmpty()) << "nothing changed within the second";

  // The clock stood at 10:00:00.250, so 749 + 1 milliseconds reach 10:00:01.000 exactly. The area
  // was still empty before this step, so all it holds now comes from the step.
  f_.timers.Advance(1);  // the next whole second
  QTest::qWait(50);
  EXPECT_FALSE(painted.area.isEmpty());
  // What is left after taking away the pane must be nothing; the message gives the bounds of
  // everything painted, to help find the widget at fault.
  EXPECT_EQ(painted.area.subtracted(QRegion(pane)), QRegion())
      << "painted outside the clock pane: " << painted.area.boundingRect().x() << ","
      << painted.area.boundingRect().y() << " " << painted.area.boundingRect().width() << "x"
      << painted.area.boundingRect().height();
}

TEST_F(QtMainWindowTest, TheClockRunsWhileTheWindowIsOnScreen) {
  auto* clock = f_.Widget<QLabel>(f_.form->clock_pane);
  EXPECT_EQ(clock->text(), "2026/12/15 10:00:00");
  f_.timers.Advance(1000);
  EXPECT_EQ(clock->text(), "2026/12/15 10:00:01");
  f_.app.MinimizeApplication();
  f_.app.SetTaskbarButtonVisible(false);
  f_.timers.Advance(5000);
  // Five seconds pass unseen and the text stays at :01. On restore it jumps to :06 at once,
  // without another Advance to trigger it.
  EXPECT_EQ(clock->text(), "2026/12/15 10:00:01");
  f_.app.RestoreApplication();
  EXPECT_EQ(clock->text(), "2026/12/15 10:00:06") << "brought up to date when shown";
}

}  // namespace
}  // namespace kestrune
